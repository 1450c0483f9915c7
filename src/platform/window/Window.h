#pragma once
// The game in a desktop window (SDL2 and OpenGL 3.3): the world through the camera that shows
// it, the shown canvases over it, and the person's mouse, keyboard and gamepad turned into the
// engine's input, so that window play and scripted play share one path.
//
// The game keeps its logical screen (Screen.h, 1280 x 720); the window shows it scaled to fit,
// with bars where the window's shape differs. Mouse: a press on the screen is a pointer press
// (buttons, or the world where no UI catches it); a drag that starts on the on-screen joystick
// holds it. Keyboard: WASD and the arrows hold the joystick, Escape presses a shown pause
// button, Space presses the button offered last (a dialog's OK, the Cook button a volume shows;
// a "Space" tag marks it), F11 toggles full screen, and every key the engine knows is also a
// key press. A gamepad's left stick is the joystick, its d-pad too; its A button is a press at
// the pointer and Start is Escape.
//
// The simulated adverts show as on a phone: banners as strips, full-screen adverts over
// everything with a five-second countdown and a close button; while one is up, presses go to it.
// F1 opens the inspector, for people making content (Inspector.h).
// Audio sources sound through SDL audio as short tones made from their clips (ToneMixer.h).
// A corner map shows what the app layer hands it each frame (showMap); a notice for the person
// (showNotice) stands over the game near the bottom for a few seconds.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/net/Picture.h"

namespace wl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Whisker Lane";
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

// A dot on the corner map: where it is in the world, its colour, and whether it is where a
// guide arrow points (drawn larger, ringed in white).
struct MapMark {
    Vec3 position;
    Color color;
    bool target = false;
};

// What the corner map shows: a top-down square around `centre`, north (+z) up. Marks beyond
// its edge sit on the edge, so a far target still shows its direction. No marks, no map.
struct MapView {
    Vec3 centre;
    std::vector<MapMark> marks;

    static constexpr float kMetresAcross = 60;
    // The map's square on the logical screen (on the left, under the HUD's top row).
    static Vec2 low();
    static Vec2 high();
    // Where a world point is drawn on the logical screen.
    Vec2 screenPoint(Vec3 world) const;
};

class Window {
public:
    // Whether a desktop display can be reached, without opening anything.
    static bool displayAvailable();
    // Opens the window; null, with the reason in `problem`, when there is no display or no
    // OpenGL 3.3. Only one window is open at a time.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& problem);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Turns the desktop's events since the last call into engine input (they take effect at the
    // next frame's input stage). False once the person closed the window.
    bool pumpEvents();
    // The corner map drawn from now on, until the next call.
    void showMap(MapView view);
    // A line for the person, drawn over the game for the next kNoticeFrames shown pictures. It
    // catches no presses. A later notice takes its place.
    void showNotice(std::string text);
    static constexpr int kNoticeFrames = 6 * 60;
    // The middle of the notice's strip, on the logical screen.
    static Vec2 noticeCentre();
    // Draws the scene as it is now and shows it.
    void present();
    // Draws the scene as it is now and reads it back, rows from the top, at the window's pixels.
    Picture capture();
    // Writes capture() as a PNG; false, with the reason, when it cannot be written.
    bool saveScreenshot(const std::string& path, std::string& problem);

    // Desktop events made in code, queued as a person's would be (for tests and demos).
    // Points are on the logical screen (pixels, origin bottom-left).
    void synthesizeClick(Vec2 screenPoint);
    void synthesizeKey(KeyCode key, bool down);
    // A press of F1, which the game has no key code for.
    void synthesizeInspectorKey();
    // The full-screen advert's close button, on the logical screen.
    static Vec2 advertCloseButton();
    // Where a logical screen point lies in the window's pixels (origin top-left), and back.
    Vec2 toWindow(Vec2 screenPoint) const;
    Vec2 toScreen(Vec2 windowPoint) const;

    struct State;

private:
    explicit Window(std::unique_ptr<State> state);
    void draw();
    std::unique_ptr<State> state_;
};

// The colour at a logical screen point of a captured picture of the window.
Color colorAt(const Picture& picture, const Window& window, Vec2 screenPoint);

}  // namespace wl
