#include "platform/core/ProcessState.h"

#include <vector>

#include "platform/core/internal/EngineState.h"

namespace wl {

void resetSceneListeners();

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}

}  // namespace

void ProcessState::onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ProcessState::resetAll() {
    EngineState& e = engineState();
    EngineAccess::destroyEveryObjectSilently();
    for (RoutineEntry& r : e.routines)
        if (r.handle) r.handle.destroy();
    e.routines.clear();
    e.updates.clear();
    e.lateUpdates.clear();
    e.fixedUpdates.clear();
    e.startQueue.clear();
    e.destroyQueue.clear();
    e.delayedDestroys.clear();
    e.batchCreated.clear();
    e.batchDepth = 0;
    e.time = e.realTime = e.fixedAccumulator = 0;
    e.deltaTime = e.unscaledDeltaTime = 0;
    e.timeScale = 1;
    e.frameCount = 0;
    e.activeScene.clear();
    e.loads.clear();
    e.reportedFailures.clear();
    resetSceneListeners();
    for (EngineModule* m : e.modules) m->reset();
    for (auto& reset : resets()) reset();
}

}  // namespace wl
