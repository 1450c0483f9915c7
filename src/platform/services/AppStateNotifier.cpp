/*
 * Keeps the app's foreground or background state and a table of subscribers by id. A reported
 * change updates the state at once and queues a notice, which the engine module delivers to the
 * subscribers at the callback stage.
 */
#include "platform/services/AppStateNotifier.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/services/internal/SdkCallbackQueue.h"

namespace wl {
namespace {

struct NotifierState {
    AppState state = AppState::Foreground;
    std::map<int, std::function<void(AppState)>> subscribers;
    // Starts at 1, so 0 is never a subscriber's id.
    int nextId = 1;
    SdkCallbackQueue changes;
};

NotifierState& notifier() {
    static NotifierState s;
    return s;
}

class AppStateModule final : public EngineModule {
public:
    AppStateModule() { Engine::addModule(*this); }
    void dispatchCallbacks() override { notifier().changes.dispatch("app-state notifier"); }
    // Ids keep rising across resets, so a stale id can never remove a new subscriber.
    void reset() override {
        const int nextId = notifier().nextId;
        notifier() = NotifierState{};
        notifier().nextId = nextId;
    }
};

AppStateModule module;

void tellSubscribers(AppState state) {
    // Someone unsubscribed during the round is still told in it, and someone added during it waits
    // for the next change.
    auto subscribers = notifier().subscribers;  // a subscriber may unsubscribe while told
    for (auto& [id, onChanged] : subscribers)
        Engine::guard(nullptr, "app-state notifier", [&onChanged = onChanged, state] { onChanged(state); });
}

void change(AppState state) {
    NotifierState& s = notifier();
    // Each real change queues its own notice carrying its own state: background then foreground
    // before one dispatch gives two notices, while state() already reads Foreground.
    if (s.state == state) return;
    s.state = state;
    s.changes.post(0, [state] { tellSubscribers(state); });
}

}  // namespace

const char* nameOf(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

int AppStateNotifier::subscribe(std::function<void(AppState)> onChanged) {
    NotifierState& s = notifier();
    s.subscribers[s.nextId] = std::move(onChanged);
    return s.nextId++;
}

void AppStateNotifier::unsubscribe(int id) { notifier().subscribers.erase(id); }
void AppStateNotifier::background() { change(AppState::Background); }
void AppStateNotifier::foreground() { change(AppState::Foreground); }
AppState AppStateNotifier::state() { return notifier().state; }

}  // namespace wl
