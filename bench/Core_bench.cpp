// Frame cost of the engine beside the plain loops it replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

using namespace wl;

namespace {

class Spinner : public Component {
    WL_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update(float dt) = 0;
};
struct PlainSpinner final : PlainBase {
    float angle = 0;
    void update(float dt) override { angle += dt; }
};

void FrameWith1000UpdatingObjects(benchmark::State& state) {
    ProcessState::resetAll();
    Engine::buildTogether([] {
        for (int i = 0; i < 1000; ++i) GameObject::create("spinner").AddComponent<Spinner>();
    });
    Engine::frame(1.0f / 60);
    for (auto _ : state) Engine::frame(1.0f / 60);
    ProcessState::resetAll();
}
BENCHMARK(FrameWith1000UpdatingObjects);

void PlainVirtualLoopOver1000Objects(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < 1000; ++i) items.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& item : items) item->update(1.0f / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainVirtualLoopOver1000Objects);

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

// 1,000 routines resumed each frame: the cost per resume is the time divided by 1,000.
void FrameResuming1000Routines(benchmark::State& state) {
    ProcessState::resetAll();
    Ticker* ticker = nullptr;
    Engine::buildTogether([&] { ticker = &GameObject::create("ticker").AddComponent<Ticker>(); });
    for (int i = 0; i < 1000; ++i) ticker->StartCoroutine(ticker->tick());
    for (auto _ : state) Engine::frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
    ProcessState::resetAll();
}
BENCHMARK(FrameResuming1000Routines);

}  // namespace
