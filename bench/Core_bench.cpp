// Frame cost of the engine beside the plain loops it replaces, and the synthetic scene that is
// also measured in another engine (bench/peer/).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Interleaved.h"
#include "PlainObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

using namespace wl;

namespace {

constexpr float kFrame = 1.0f / 60;

class Spinner : public Component {
    WL_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

// A whole engine frame over 1,000 objects whose component adds the frame time to a value,
// beside a plain loop making the same virtual call with the same work over 1,000 objects.
void EngineFrameBesidePlainVirtualLoop(benchmark::State& state) {
    ProcessState::resetAll();
    Engine::buildTogether([] {
        for (int i = 0; i < 1000; ++i) GameObject::create("spinner").AddComponent<Spinner>();
    });
    Engine::frame(kFrame);
    const auto plain = bench::makePlainObjects(1000);
    bench::interleave(
        state, "engine", [] { Engine::frame(kFrame); }, "plain",
        [&] {
            for (const auto& object : plain) object->update();
            benchmark::ClobberMemory();
        });
    ProcessState::resetAll();
}
BENCHMARK(EngineFrameBesidePlainVirtualLoop)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(wl::bench::withSpread);

class Ticker : public Component {
    WL_COMPONENT(Ticker)
public:
    long ticks = 0;
    Routine tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// A frame in which 1,000 routines resume, beside the same frame without routines: the
// difference over 1,000 is the cost of one resume.
void RoutineResume(benchmark::State& state) {
    ProcessState::resetAll();
    Ticker* busy = nullptr;
    Engine::buildTogether([&] { busy = &GameObject::create("ticker").AddComponent<Ticker>(); });
    for (int i = 0; i < 1000; ++i) busy->StartCoroutine(busy->tick());
    Engine::frame(kFrame);
    std::vector<double> withRoutines, without;
    for (auto _ : state) {
        withRoutines.push_back(bench::secondsOf([] { Engine::frame(kFrame); }));
        busy->gameObject().SetActive(false);
        without.push_back(bench::secondsOf([] { Engine::frame(kFrame); }));
        busy->gameObject().SetActive(true);
        for (int i = 0; i < 1000; ++i) busy->StartCoroutine(busy->tick());
        state.SetIterationTime(withRoutines.back());
    }
    state.counters["ns_per_resume"] = (bench::median(withRoutines) - bench::median(without)) * 1e9 / 1000;
    ProcessState::resetAll();
}
BENCHMARK(RoutineResume)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(wl::bench::withSpread);

// The synthetic scene measured in both engines: 1,000 objects whose update adds the frame time
// to their local x position and counts frames, 100 routines looping on a half-second wait;
// 120 frames of warm-up, then the mean over 3,000 frames.
class Mover : public Component {
    WL_COMPONENT(Mover)
public:
    long frames = 0;
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += Time::deltaTime();
        transform().setLocalPosition(p);
        ++frames;
    }
};

class Pulse : public Component {
    WL_COMPONENT(Pulse)
public:
    long pulses = 0;
    Routine beat() {
        for (;;) {
            co_await Seconds(0.5f);
            ++pulses;
        }
    }
};

void PeerSyntheticScene(benchmark::State& state) {
    ProcessState::resetAll();
    Pulse* pulse = nullptr;
    Engine::buildTogether([&] {
        for (int i = 0; i < 1000; ++i) GameObject::create("mover").AddComponent<Mover>();
        pulse = &GameObject::create("pulse").AddComponent<Pulse>();
    });
    for (int i = 0; i < 100; ++i) pulse->StartCoroutine(pulse->beat());
    for (int i = 0; i < 120; ++i) Engine::frame(kFrame);
    for (auto _ : state) Engine::frame(kFrame);
    ProcessState::resetAll();
}
BENCHMARK(PeerSyntheticScene)->Iterations(3000)->Unit(benchmark::kMicrosecond)->Apply(wl::bench::withSpread);

}  // namespace
