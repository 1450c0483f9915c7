#pragma once
// The process-wide fields of the game and the engine, and the one place that resets them all
// to their launch values (a relaunch in scripted play, and between tests).
#include <functional>

namespace wl {

namespace ProcessState {
// Registers a reset, normally through a ProcessField at namespace scope beside the static fields.
void onReset(std::function<void()> reset);
// Ends the running "process": every object goes without callbacks, routines end, the engine's
// services return to launch state, and every registered reset runs.
void resetAll();
}  // namespace ProcessState

struct ProcessField {
    explicit ProcessField(std::function<void()> reset) { ProcessState::onReset(std::move(reset)); }
};

}  // namespace wl
