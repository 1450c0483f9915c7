/*
 * Keeps the list of registered resets and runs it as the last step of returning the engine to
 * launch state, after objects, queues, clocks and modules have been dealt with.
 */
#include "platform/core/ProcessState.h"

#include <vector>

#include "platform/core/internal/EngineState.h"
#include "platform/core/internal/Scheduler.h"

namespace wl {

void resetSceneListeners();

namespace {
// Built on first use, so a ProcessField in another source file can register during static
// initialization, whichever file is initialized first. Entries stay registered and run in the
// order they were added.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}

}  // namespace

void ProcessState::onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ProcessState::resetAll() {
    EngineState& e = engineState();
    // Routine frames first, while the components their locals may point at still exist.
    scheduler().reset();
    EngineAccess::destroyEveryObjectSilently();
    e.updates.clear();
    e.lateUpdates.clear();
    e.fixedUpdates.clear();
    e.startQueue.clear();
    e.destroyQueue.clear();
    e.delayedDestroys.clear();
    e.batchCreated.clear();
    e.batchDepth = 0;
    Time::detail::clocks = {};
    e.activeScene.clear();
    e.loads.clear();
    e.reportedFailures.clear();
    resetSceneListeners();
    for (EngineModule* m : e.modules) m->reset();
    for (auto& reset : resets()) reset();
}

}  // namespace wl
