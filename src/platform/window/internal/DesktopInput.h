#pragma once
// The person's mouse, keyboard and gamepad as the engine's input (see Window.h for the keys).
// Platform sources only.
#include <SDL.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace wl {
class Button;
}

namespace wl::gl {

std::optional<KeyCode> keyCodeOf(SDL_Keycode key);
SDL_Keycode sdlKeyOf(KeyCode key);

class DesktopInput {
public:
    // `toScreen` maps window points to the logical screen; nullopt outside the shown screen.
    // `overlayTakes` sees each press first; a press it takes does not reach the game.
    DesktopInput(std::function<std::optional<Vec2>(Vec2)> toScreen, std::function<bool(Vec2)> overlayTakes)
        : toScreen_(std::move(toScreen)), overlayTakes_(std::move(overlayTakes)) {}
    ~DesktopInput();

    void handle(const SDL_Event& event);
    // After a batch of events: a joystick held by the person stays where they hold it, even if
    // something else moved it meanwhile.
    void holdJoystick();
    // Before a batch of events: the buttons on the screen the person sees, in the order they
    // appeared.
    void noteOfferedButtons();
    // The button Space presses: the one offered last among those that can be pressed where
    // they are drawn (a dialog's OK, the Cook button a volume shows), or null.
    Button* actionButton() const;
    // Whether F11 was pressed since the last call (the window toggles full screen).
    bool takeFullScreenToggle();
    bool closed() const { return closed_; }

    Vec2 pointer() const { return pointer_; }
    bool pointerInside() const { return pointerInside_; }
    bool pointerHeld() const { return pointerHeld_; }
    // The joystick knob while it is dragged (logical screen), for the window to draw.
    std::optional<Vec2> joystickKnob() const;

private:
    void mouseMoved(Vec2 windowPoint);
    void mousePressed(Vec2 windowPoint);
    void mouseReleased();
    void keyChanged(SDL_Keycode key, bool down, bool repeat);
    void padButton(Uint8 button, bool down);
    void pressPauseButton();
    void updateAxes(bool always = false);
    bool holding() const;

    std::function<std::optional<Vec2>(Vec2)> toScreen_;
    std::function<bool(Vec2)> overlayTakes_;
    bool closed_ = false;
    bool fullScreenToggle_ = false;
    bool backgrounded_ = false;
    Vec2 pointer_;
    bool pointerInside_ = false;
    bool pointerHeld_ = false;
    // A drag that started on the joystick: its centre and half size.
    bool dragging_ = false;
    Vec2 dragCentre_, dragHalf_;
    std::set<SDL_Keycode> directionKeys_;
    Vec2 padStick_;
    std::set<Uint8> padDirections_;
    Vec2 written_;
    std::set<SDL_GameController*> pads_;
    std::vector<Handle> offered_;  // pressable buttons, in the order they appeared
};

}  // namespace wl::gl
