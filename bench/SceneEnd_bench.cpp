// Ending a scene (a scene load) and resetting the process, over scenes of many objects: both go
// in one pass over the objects, so the time an object stays the same as the scene grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "Interleaved.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"

using namespace wl;

namespace {

constexpr float kFrame = 1.0f / 60;

bool wanderersPace = false;  // each wanderer runs a routine too

class Wanderer : public Component {
    WL_COMPONENT(Wanderer)
public:
    float x = 0;
    void Start() override {
        if (wanderersPace) StartCoroutine(pace());
    }
    void Update() override { x += Time::deltaTime(); }

private:
    Routine pace() {
        for (;;) co_await Seconds{1};
    }
};

// Every object a root with an updating component: the most roots a scene of that size can have.
int crowdSize = 0;
void buildCrowd() {
    for (int i = 0; i < crowdSize; ++i) GameObject::create("wanderer").AddComponent<Wanderer>();
}

// Times `end` on a freshly loaded crowd that has run one frame (so every component is started and
// on the update list, and runs a routine when asked); reports the median time an object.
template <class End>
void endCrowd(benchmark::State& state, End end) {
    crowdSize = static_cast<int>(state.range(0));
    wanderersPace = state.range(1) != 0;
    SceneManager::registerScene("Crowd", buildCrowd);
    SceneManager::registerScene("Nothing", [] {});
    std::vector<double> times;
    for (auto _ : state) {
        ProcessState::resetAll();
        SceneManager::loadNow("Crowd");
        Engine::frame(kFrame);
        times.push_back(bench::secondsOf(end));
        state.SetIterationTime(times.back());
    }
    state.counters["ns_per_object"] = bench::median(times) * 1e9 / crowdSize;
    ProcessState::resetAll();
    SceneManager::unregisterScene("Crowd");
    SceneManager::unregisterScene("Nothing");
}

void SceneEndOfManyRoots(benchmark::State& state) {
    endCrowd(state, [] { SceneManager::loadNow("Nothing"); });
}
BENCHMARK(SceneEndOfManyRoots)
    ->ArgsProduct({{4096, 65536}, {0, 1}})
    ->ArgNames({"objects", "routines"})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(wl::bench::withSpread);

void ProcessResetOfManyRoots(benchmark::State& state) {
    endCrowd(state, [] { ProcessState::resetAll(); });
}
BENCHMARK(ProcessResetOfManyRoots)
    ->ArgsProduct({{4096, 65536}, {0, 1}})
    ->ArgNames({"objects", "routines"})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(wl::bench::withSpread);

}  // namespace
