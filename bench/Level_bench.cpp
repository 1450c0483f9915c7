// The shipped level scene: loading it beside parsing its files, and the cost of its frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoredSettings.h"

using namespace wl;

namespace {

const std::string kContent = WHISKER_CONTENT_DIR;

// The shipped content with its baked navigation, a store in memory, a quiet log.
void useShippedContent() {
    LogSinks::setConsole(false);
    LogSinks::setCapture(false);
    StoredSettings::use(SettingsStore::openMemory());
    SceneManager::setSceneDirectory(kContent + "/scenes");
    AssetDatabase::load(kContent + "/assets.json");
    Navigation::setBakeDirectory(WHISKER_BAKE_DIR);
}

nlohmann::json parsed(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The scene file and every prefab file it places, directly or through other prefabs.
void collectPrefabs(const nlohmann::json& file, std::set<std::string>& names) {
    for (const auto& entry : file.value("objects", nlohmann::json::array()))
        if (entry.contains("prefab") && names.insert(entry["prefab"].get<std::string>()).second)
            collectPrefabs(parsed(kContent + "/prefabs/" + entry["prefab"].get<std::string>() + ".json"), names);
}

std::vector<std::string> levelFiles() {
    std::set<std::string> prefabs;
    collectPrefabs(parsed(kContent + "/scenes/MainScene.json"), prefabs);
    std::vector<std::string> files{kContent + "/scenes/MainScene.json"};
    for (const std::string& name : prefabs) files.push_back(kContent + "/prefabs/" + name + ".json");
    return files;
}

// Loading the level scene (objects, components, references, navigation) beside reading and
// parsing the same files with nlohmann-json.
void LevelLoadBesideParsingItsFiles(benchmark::State& state) {
    useShippedContent();
    const std::vector<std::string> files = levelFiles();
    bench::interleave(
        state, "load",
        [] {
            ProcessState::resetAll();
            SceneManager::loadNow("MainScene");
        },
        "parse",
        [&] {
            for (const std::string& f : files) benchmark::DoNotOptimize(parsed(f));
        });
    if (Navigation::meshOrigin().source != Navigation::MeshSource::Baked)
        state.SkipWithError("the level's navigation was not read from its bake: build the 'bake' target");
    ProcessState::resetAll();
}
BENCHMARK(LevelLoadBesideParsingItsFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(wl::bench::withSpread);

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A running kitten level: opened, its statement confirmed, the clock counting. Each iteration
// is one frame; the counters give the median and the 99th percentile of its CPU time.
void MainSceneFrame(benchmark::State& state) {
    useShippedContent();
    ProcessState::resetAll();
    StoredSettings::SetInt(SavedKeys::Tutorial, 1);
    StoredSettings::SetInt(SavedKeys::Quest, 0);
    modeon::mod = 0;
    SceneManager::loadNow("MainScene");
    for (int i = 0; i < 240; ++i) Engine::frame(1.0f / 60);
    if (QuestManager::instance) QuestManager::instance->StartOk();
    for (int i = 0; i < 60; ++i) Engine::frame(1.0f / 60);
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = threadSeconds();
        Engine::frame(1.0f / 60);
        frames.push_back(threadSeconds() - start);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
    ProcessState::resetAll();
}
// 3,000 frames: 50 s of the level, within its clock.
BENCHMARK(MainSceneFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond)->Apply(wl::bench::withSpread);

}  // namespace
