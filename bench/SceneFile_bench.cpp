// Loading a scene file beside only parsing it: the difference is what creating the objects,
// their components, fields and references costs on top of reading the JSON.
#include <benchmark/benchmark.h>

#include "Interleaved.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Registry.h"
#include "platform/scene/SceneFile.h"

using namespace wl;
namespace fs = std::filesystem;

namespace {

// The component the generated scene places on each object, with numbers, a text, a colour and
// references to both an object and a component.
class BenchLamp : public Component {
    WL_COMPONENT(BenchLamp)
public:
    float intensity = 1;
    int level = 0;
    std::string label;
    Color tint;
    Ref<GameObject> next;
    Ref<Transform> anchor;
    // These six names are the keys that generatedScene() writes under "fields", so the two lists
    // have to change together.
    template <class V>
    void visit(V& v) {
        FIELD(intensity);
        FIELD(level);
        FIELD(label);
        FIELD(tint);
        FIELD(next);
        FIELD(anchor);
    }
};
WL_REGISTER_COMPONENT(BenchLamp);

constexpr int kGroups = 10;
constexpr int kObjectsPerGroup = 100;

// 1,000 objects in ten groups: a root and 99 children, each with a lamp that refers to the
// next object (a forward reference) and to its group's root.
nlohmann::json generatedScene() {
    nlohmann::json objects = nlohmann::json::array();
    for (int g = 0; g < kGroups; ++g) {
        std::string root = "group" + std::to_string(g);
        for (int i = 0; i < kObjectsPerGroup; ++i) {
            // The root comes first in its group, so the parent's entry precedes its children. For
            // g = 2, i = 5 the id is "group2.5" and the parent "group2".
            std::string id = i == 0 ? root : root + "." + std::to_string(i);
            nlohmann::json object = {{"id", id}, {"position", {i, 0, g}}, {"rotation", {0, i * 3, 0}}};
            if (i > 0) object["parent"] = root;
            nlohmann::json fields = {{"intensity", 0.5 + i * 0.01},
                                     {"level", i},
                                     {"label", "lamp " + id},
                                     {"tint", {1, 0.5, 0.25}},
                                     {"next", {{"ref", root + "." + std::to_string(i % (kObjectsPerGroup - 1) + 1)}}},
                                     {"anchor", {{"ref", root}}}};
            // The outer braces make an array holding one object, the lamp with its type and
            // fields.
            object["components"] = {{{"type", "BenchLamp"}, {"fields", fields}}};
            objects.push_back(object);
        }
    }
    return {{"objects", objects}};
}

// The generated scene in a scratch folder for the length of one benchmark.
class ScratchScene {
public:
    // The process id in the name keeps benchmark processes running side by side apart. Two
    // instances alive in one process would share the folder, and the first destroyed would remove
    // it for both.
    ScratchScene() : folder_(fs::temp_directory_path() / ("whisker-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_ / "scenes");
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before a benchmark opens it.
        std::ofstream(path()) << generatedScene().dump(1);
    }
    ~ScratchScene() { fs::remove_all(folder_); }
    std::string path() const { return (folder_ / "scenes" / "Generated.json").string(); }

private:
    fs::path folder_;
};

void LoadSceneFileOf1000Objects(benchmark::State& state) {
    ScratchScene scene;
    ProcessState::resetAll();
    for (auto _ : state) {
        bool loaded = SceneFile::load(scene.path());
        benchmark::DoNotOptimize(loaded);
        // The reset is left out of the time, and without it the objects of each load would pile up
        // under the next.
        state.PauseTiming();
        ProcessState::resetAll();
        state.ResumeTiming();
    }
    // Each iteration counts as 10 * 100 = 1,000 items, so the rate reads as objects per second and
    // compares directly with the parse-only run.
    state.SetItemsProcessed(state.iterations() * kGroups * kObjectsPerGroup);
}
BENCHMARK(LoadSceneFileOf1000Objects)->Unit(benchmark::kMillisecond)->Apply(wl::bench::withSpread);

void ParseSameFileOnly(benchmark::State& state) {
    ScratchScene scene;
    for (auto _ : state) {
        std::ifstream in(scene.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The document is destroyed at the end of the iteration, so freeing it is part of the
        // measured time.
        nlohmann::json document = nlohmann::json::parse(text.str());
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * kGroups * kObjectsPerGroup);
}
BENCHMARK(ParseSameFileOnly)->Unit(benchmark::kMillisecond)->Apply(wl::bench::withSpread);

}  // namespace
