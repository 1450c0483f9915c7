#pragma once
// Pointer, keys and named axes as the game reads them during a frame. Front ends and scripted
// play queue events between frames; they take effect at the input stage of the next frame.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace wl {

enum class KeyCode {
    None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, LeftShift, UpArrow, DownArrow, LeftArrow, RightArrow
};

// "c", "space", "escape", "up", "1"...; nullopt for an unknown name.
std::optional<KeyCode> keyCodeFromName(const std::string& name);

namespace Input {
// Queued by front ends: a press goes down in the next frame and comes up in the frame after.
void queuePointerPress(Vec2 screenPoint);
void queueKeyPress(KeyCode key);
void setKeyHeld(KeyCode key, bool held);
// A named axis (-1..1) that holds until changed, like a joystick held in one place.
void setAxis(const std::string& name, float value);

// Read by the game during a frame. Button 0 is the first mouse button or a touch.
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vec2 mousePosition();
// This frame's press landed on a UI control, so it is no tap in the world.
bool pointerPressTaken();
int touchCount();
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);
float GetAxis(const std::string& name);

// The UI sees every press first (it does not hide the press from the game, as on the phone).
// A listener returns whether it took the press: a UI control caught it.
int addPointerPressListener(std::function<bool(Vec2)> listener);
void removePointerPressListener(int id);
}  // namespace Input

}  // namespace wl
