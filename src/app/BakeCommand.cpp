/*
 * Loads scenes one after another without playing them and asks the navigation code where each
 * scene's mesh came from. Baking and checking share the same loading loop and differ in the
 * visitor they pass: one writes bakes and reports the new ones, the other turns build failures and
 * stale bakes into error lines. The loop switches the process to an in-memory store and resets
 * process state around each scene, so one scene's statics do not reach the next.
 */
#include "app/BakeCommand.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoredSettings.h"

namespace wl::app {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> sceneNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw on a missing folder; the result is an empty
    // list.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem());
    // Directory order is unspecified, so sorting keeps the order of work and output the same
    // between runs.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `visit` with each of the scenes loaded in a fresh process whose store is in memory, so
// loading a scene changes nothing stored.
template <class Visit>
void forEachLoadedScene(const std::string& contentDir, const std::vector<std::string>& names, Visit visit) {
    // Returning here leaves the current store, scene folder and asset list as they were.
    if (names.empty()) return;
    StoredSettings::use(SettingsStore::openMemory());
    SceneManager::setSceneDirectory(contentDir + "/scenes");
    AssetDatabase::load(contentDir + "/assets.json");
    for (const std::string& name : names) {
        ProcessState::resetAll();
        if (SceneManager::loadNow(name)) visit(name);
    }
    ProcessState::resetAll();
}

}  // namespace

int runBake(const std::string& contentDir, std::ostream& out) {
    const std::string& folder = Navigation::bakeDirectory();
    std::error_code ec;
    // The comma expression creates the folder only when a name is set, then tests the error code.
    // A folder that already exists is no error.
    if (folder.empty() || (fs::create_directories(folder, ec), ec)) {
        out << "whisker bake: no bake folder to write to" << (folder.empty() ? "" : ": " + folder) << "\n";
        return 1;
    }
    bool allWritten = true;
    const std::vector<std::string> scenes = sceneNamesIn(fs::path(contentDir) / "scenes");
    forEachLoadedScene(contentDir, scenes, [&](const std::string& name) {
        const Navigation::MeshOrigin origin = Navigation::meshOrigin();
        const Navigation::MeshSource before = origin.source;
        // A scene whose static colliders give no mesh has nothing to bake, and is a fault to mend.
        if (!origin.buildFailure.empty()) allWritten = false;
        if (before == Navigation::MeshSource::None) return;
        // The call is made on its own line, not inside the && below, so a scene is still baked
        // after an earlier one has failed.
        const bool written = Navigation::bakeRunningScene();
        allWritten = allWritten && written;
        // A mesh that did not come from a fresh build is not announced, so a run over up-to-date
        // bakes prints no scene names.
        if (before == Navigation::MeshSource::Built && written) out << "baked " << name << "\n";
    });
    return allWritten ? 0 : 1;
}

void checkNavigation(const std::string& contentDir, const std::vector<std::string>& scenes,
                     std::vector<std::string>& errors) {
    forEachLoadedScene(contentDir, scenes, [&](const std::string& name) {
        const std::string file = contentDir + "/scenes/" + name + ".json";
        const Navigation::MeshOrigin origin = Navigation::meshOrigin();
        // A scene gets one line at most: a build failure hides a stale bake.
        if (!origin.buildFailure.empty())
            errors.push_back(file + ": its navigation mesh cannot be built: " + origin.buildFailure);
        else if (origin.staleBake)
            errors.push_back(file + ": its navigation bake is out of date (run `whisker bake`)");
    });
}

}  // namespace wl::app
