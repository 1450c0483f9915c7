#pragma once
// Tells subscribers when the app goes to the background and comes back to the foreground
// (simulated). Front ends, tests and scripted play report the changes; subscribers hear of
// them at the next SDK-callback stage, on the main thread.
#include <functional>

namespace wl {

enum class AppState { Background, Foreground };

const char* nameOf(AppState state);  // "Background", "Foreground"

namespace AppStateNotifier {
// Returns an id for unsubscribe. Subscribers are dropped on a process reset.
int subscribe(std::function<void(AppState)> onChanged);
void unsubscribe(int id);

// The app starts in the foreground; reporting the state it is already in changes nothing.
void background();
void foreground();
AppState state();
}  // namespace AppStateNotifier

}  // namespace wl
