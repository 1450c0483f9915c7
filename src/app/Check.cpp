#include "app/Check.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/BakeCommand.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/scene/SceneFile.h"

namespace wl::app {
namespace {

namespace fs = std::filesystem;

// One kind of content: checks each of its files in the content folder, appends one line per
// problem to `errors`, and returns how many files it checked.
struct ContentCheck {
    const char* what;  // plural, for the closing line
    std::size_t (*run)(const fs::path& contentDir, std::vector<std::string>& errors);
};

// The files of `folder` with `extension`, by name; none when the folder is missing.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Each scene file reads cleanly; then the clean ones are loaded as play loads them, for what
// only a woken scene shows (its navigation mesh). A broken one would repeat its lines there.
std::size_t checkScenes(const fs::path& contentDir, std::vector<std::string>& errors) {
    std::vector<fs::path> scenes = filesIn(contentDir / "scenes", ".json");
    std::vector<std::string> clean;
    for (const fs::path& scene : scenes) {
        ProcessState::resetAll();
        if (SceneFile::check(scene.string(), errors)) clean.push_back(scene.stem());
    }
    checkNavigation(contentDir.string(), clean, errors);
    return scenes.size();
}

// A scenario reads, and every line starts with a command scripted play knows.
std::size_t checkScenarios(const fs::path& contentDir, std::vector<std::string>& errors) {
    std::vector<fs::path> files = filesIn(contentDir / "scenarios", ".scenario");
    for (const fs::path& file : files) {
        Scenario scenario;
        if (!readScenarioFile(file.string(), scenario, errors)) continue;
        for (const ScenarioLine& line : scenario.lines)
            if (!ScenarioRunner::knowsCommand(line.words[0]))
                errors.push_back(line.where() + ": unknown command \"" + line.words[0] + "\"");
    }
    return files.size();
}

// Run in this order after the asset list is loaded, which every kind is checked against.
constexpr ContentCheck kContentChecks[] = {
    {"scenes", &checkScenes},
    {"scenarios", &checkScenarios},
};

}  // namespace

int runCheck(const std::string& contentDir) {
    std::vector<std::string> errors;
    AssetDatabase::load((fs::path(contentDir) / "assets.json").string(), errors);
    std::string counted;
    for (const ContentCheck& check : kContentChecks) {
        std::size_t files = check.run(contentDir, errors);
        counted += (counted.empty() ? "" : ", ") + std::to_string(files) + " " + check.what;
    }
    for (const std::string& line : errors) Debug::LogError(line);
    Debug::Log("checked " + counted + ": " + std::to_string(errors.size()) + " errors");
    return errors.empty() ? 0 : 1;
}

}  // namespace wl::app
