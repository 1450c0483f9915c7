/*
 * Runs one SDL window with an OpenGL 3.3 core context, passing input in and pictures out. Queued
 * events go to the inspector first and then to the input object; drawing stacks the world,
 * canvases, joystick knob, key tag, map, notice, adverts and inspector in that order. State holds
 * what these steps share, and its Fit converts between logical points, counted from the bottom
 * left, and window points, counted from the top left. present and capture use the same drawing
 * routine, but only present swaps buffers and advances the notice, advert and tone state. The
 * synthesize methods feed the queue that pumpEvents drains.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>  // compiled in Debian's libstb

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIRect.h"
#include "platform/window/internal/AdvertOverlay.h"
#include "platform/window/internal/DesktopInput.h"
#include "platform/window/internal/DesktopOpener.h"
#include "platform/window/internal/Inspector.h"
#include "platform/window/internal/ToneMixer.h"
#include "platform/window/internal/UiPainter.h"
#include "platform/window/internal/WorldPainter.h"

namespace wl {
namespace {

constexpr Color kKnob{1, 1, 1, 0.55f};
constexpr float kKnobHalf = 28;

// Set only at the end of a successful open and cleared by the destructor, so a failed attempt does
// not block the next one.
bool windowOpen = false;

constexpr Color kKeyTag{0.1f, 0.1f, 0.12f, 0.85f};

// A small "Space" tag on the corner of the button the Space key presses.
void markActionButton(gl::UiPainter& ui, const Button& button) {
    const UIRect* rect = button.GetComponent<UIRect>();
    if (!rect) return;
    // The tag hangs on the top right corner. A 200 x 60 button centred at (640, 100) has that
    // corner at (740, 130), so the tag runs from (678, 118) to (746, 142).
    Vec2 corner{rect->anchoredPosition.x + rect->sizeDelta.x * 0.5f, rect->anchoredPosition.y + rect->sizeDelta.y * 0.5f};
    Vec2 low{corner.x - 62, corner.y - 12}, high{corner.x + 6, corner.y + 12};
    ui.fill(low, high, kKeyTag);
    ui.write("Space", 16, low, high, 4, Color::white());
}

constexpr Color kNoticeStrip{0.1f, 0.1f, 0.12f, 0.9f};
constexpr Vec2 kNoticeHalf{420, 26};

void drawNotice(gl::UiPainter& ui, const std::string& text) {
    const Vec2 centre = Window::noticeCentre();
    const Vec2 low{centre.x - kNoticeHalf.x, centre.y - kNoticeHalf.y}, high{centre.x + kNoticeHalf.x, centre.y + kNoticeHalf.y};
    ui.fill(low, high, kNoticeStrip);
    ui.write(text, 22, low, high, 4, Color::white());
}

constexpr float kMapSide = 180;
constexpr float kMapMargin = 16;
// On the left, between the HUD's top row (and a top banner) and the joystick.
constexpr float kMapBottom = 300;
constexpr float kDotHalf = 4;
constexpr float kTargetHalf = 7;
constexpr Color kMapGround{0.08f, 0.1f, 0.12f, 0.8f};
constexpr Color kMapFrame{0.9f, 0.9f, 0.9f, 0.9f};

void drawMap(gl::UiPainter& ui, const MapView& map) {
    if (map.marks.empty()) return;
    const Vec2 low = MapView::low(), high = MapView::high();
    // The frame is a filled square two pixels larger on each side; the ground painted over it
    // leaves just the rim uncovered.
    ui.fill({low.x - 2, low.y - 2}, {high.x + 2, high.y + 2}, kMapFrame);
    ui.fill(low, high, kMapGround);
    // Targets last, so the arrow's goal stays on top of marks at the same place.
    for (bool targets : {false, true})
        for (const MapMark& mark : map.marks) {
            if (mark.target != targets) continue;
            const Vec2 at = map.screenPoint(mark.position);
            // The white ring is a larger square painted first, so this has to come before the
            // coloured one.
            if (mark.target) ui.fill({at.x - kTargetHalf - 2, at.y - kTargetHalf - 2}, {at.x + kTargetHalf + 2, at.y + kTargetHalf + 2}, Color::white());
            const float half = mark.target ? kTargetHalf : kDotHalf;
            // The mark's own alpha is ignored: dots are painted with alpha 1.
            ui.fill({at.x - half, at.y - half}, {at.x + half, at.y + half}, {mark.color.r, mark.color.g, mark.color.b, 1});
        }
}

// Where the logical screen sits inside an area of `width` x `height`, scaled to fit.
struct Fit {
    float scale = 1;
    Vec2 offset;

    // The smaller ratio keeps the whole screen visible, and the leftover is split evenly into
    // bars. A 1280 x 720 screen in a 1600 x 720 area gets scale min(1.25, 1) = 1 and offset (160,
    // 0).
    static Fit of(int width, int height) {
        const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
        Fit fit;
        fit.scale = std::min(static_cast<float>(width) / sw, static_cast<float>(height) / sh);
        fit.offset = {(static_cast<float>(width) - sw * fit.scale) * 0.5f, (static_cast<float>(height) - sh * fit.scale) * 0.5f};
        return fit;
    }
};

}  // namespace

Vec2 MapView::low() { return {kMapMargin, kMapBottom}; }
Vec2 MapView::high() { return {kMapMargin + kMapSide, kMapBottom + kMapSide}; }

// One metre is 180 / 60 = 3 pixels, and marks stay within 90 - 7 = 83 pixels of the middle, so a
// target's square fits inside the map. A mark 20 m east lands 60 pixels to the right; one 40 m
// east would land at 120 and is held at 83. The axes are clamped separately, so a mark far off on
// both sits in a corner. Height (y) plays no part.
Vec2 MapView::screenPoint(Vec3 world) const {
    const float perMetre = kMapSide / kMetresAcross, edge = kMapSide * 0.5f - kTargetHalf;
    const Vec2 middle{(low().x + high().x) * 0.5f, (low().y + high().y) * 0.5f};
    return {middle.x + std::clamp((world.x - centre.x) * perMetre, -edge, edge),
            middle.y + std::clamp((world.z - centre.z) * perMetre, -edge, edge)};
}

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<gl::FontAtlas> font;
    std::unique_ptr<gl::WorldPainter> world;
    std::unique_ptr<gl::UiPainter> ui;
    std::unique_ptr<gl::DesktopInput> input;
    gl::AdvertOverlay adverts;
    std::unique_ptr<gl::ToneMixer> tones;
    std::unique_ptr<gl::Inspector> inspector;
    bool fullScreen = false;
    MapView map;
    std::string notice;
    // Counted down in present, not in draw, so captures do not shorten a notice.
    int noticeFramesLeft = 0;

    // Measured in window coordinates, the units of SDL's mouse events, while draw fits to the
    // drawable size. It is asked afresh on each call, so a resize needs no extra handling.
    Fit windowFit() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return Fit::of(w, h);
    }
    // Flips y as well as scaling. In a 1600 x 720 window showing a 1280 x 720 screen, (100, 700)
    // becomes (160 + 100, 720 - 700) = (260, 20).
    Vec2 toWindow(Vec2 screenPoint) const {
        Fit fit = windowFit();
        return {fit.offset.x + screenPoint.x * fit.scale,
                fit.offset.y + (static_cast<float>(Screen::height()) - screenPoint.y) * fit.scale};
    }
    Vec2 toScreen(Vec2 windowPoint) const {
        Fit fit = windowFit();
        return {(windowPoint.x - fit.offset.x) / fit.scale,
                static_cast<float>(Screen::height()) - (windowPoint.y - fit.offset.y) / fit.scale};
    }
    // The screen point under a window point, when it lies on the shown screen.
    std::optional<Vec2> shownPoint(Vec2 windowPoint) const {
        // Points in the bars convert to values outside the screen: with a 160 pixel bar on the
        // left at scale 1, window x = 100 gives -60 and so no point. The screen's edges count as
        // shown.
        Vec2 p = toScreen(windowPoint);
        if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(Screen::width()) || p.y > static_cast<float>(Screen::height()))
            return std::nullopt;
        return p;
    }

    // The order matters: whatever may use the GL context goes before the context, the UI painter
    // before the font it was built from, and the context before its window. The null checks let a
    // half-filled State from a failed open be destroyed too.
    ~State() {
        inspector.reset();
        tones.reset();
        ui.reset();
        world.reset();
        font.reset();
        input.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

// Looks only at the environment, and a variable set to an empty string counts as missing. A true
// result does not promise that open will succeed.
bool Window::displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& problem) {
    if (windowOpen) {
        problem = "a window is already open";
        return nullptr;
    }
    // SDL's video stays up for the rest of the process once started: connecting to the display
    // again for every window is slow and, under a busy Xvfb, can fail.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        problem = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // From here on, an early return releases whatever was already made through State's destructor.
    auto state = std::make_unique<State>();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Xvfb offers no sRGB visual; the game's colours are drawn as they are authored.
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!state->window) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    state->context = SDL_GL_CreateContext(state->window);
    // epoxy reports the version as major * 10 + minor, so 33 means 3.3. It needs a current
    // context, which SDL_GL_CreateContext has just provided.
    if (!state->context || epoxy_gl_version() < 33) {
        problem = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Swaps do not wait for the display's refresh, so present does not pace the caller's loop.
    SDL_GL_SetSwapInterval(0);
    state->font = std::make_unique<gl::FontAtlas>();
    // A missing font is not fatal: it is logged and the window opens without texts.
    if (std::string why; !state->font->load(options.fontFile, why)) Debug::LogError(why + "; texts are not drawn");
    // The painters report failure by throwing; here it becomes the reason text that callers of
    // open expect.
    try {
        state->world = std::make_unique<gl::WorldPainter>();
        state->ui = std::make_unique<gl::UiPainter>(*state->font);
    } catch (const std::exception& error) {
        problem = error.what();
        return nullptr;
    }
    // The callbacks keep a plain pointer. It stays valid because moving the unique_ptr into the
    // Window does not move the State, and the input object holding them is destroyed with that
    // State.
    State* raw = state.get();
    state->input = std::make_unique<gl::DesktopInput>([raw](Vec2 windowPoint) { return raw->shownPoint(windowPoint); },
                                                      [raw](Vec2 screenPoint) { return raw->adverts.takePress(screenPoint); });
    state->inspector = std::make_unique<gl::Inspector>(state->window, state->context);
    state->tones = std::make_unique<gl::ToneMixer>();
    if (!state->tones->audible()) std::fprintf(stderr, "whisker: no audio device, the window plays silently\n");
    Application::setUrlOpener(gl::openWithDesktop);
    windowOpen = true;
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The body runs before state_ is destroyed, so the URL opener is already withdrawn when the
// window's parts are torn down.
Window::~Window() {
    Application::setUrlOpener({});
    windowOpen = false;
}

bool Window::pumpEvents() {
    // Done before the queue is drained, so this call's events are handled with the offered buttons
    // already noted.
    state_->input->noteOfferedButtons();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Tested ahead of the inspector's own event handling, so F1 can close it whatever it
        // takes. Repeats are skipped, or holding the key would flip it on and off.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
            state_->inspector->toggle();
            continue;
        }
        // An event the inspector takes reaches neither picking nor the game.
        if (state_->inspector->takes(event)) continue;
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
            if (std::optional<Vec2> p = state_->shownPoint({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}))
                state_->inspector->pickAt(*p);
        state_->input->handle(event);
    }
    // Runs on every call, even with an empty queue, and after the events so that it works from the
    // state they left.
    state_->input->holdJoystick();
    if (state_->input->takeFullScreenToggle()) {
        state_->fullScreen = !state_->fullScreen;
        // The desktop variant keeps the display's resolution; the next draw fits the screen to the
        // new size.
        SDL_SetWindowFullscreen(state_->window, state_->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    return !state_->input->closed();
}

void Window::draw() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state_->window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Fit fit = Fit::of(width, height);
    // Limits drawing to the fitted area, so the bars keep the black of the clear above.
    glViewport(static_cast<GLint>(fit.offset.x), static_cast<GLint>(fit.offset.y),
               static_cast<GLsizei>(static_cast<float>(Screen::width()) * fit.scale),
               static_cast<GLsizei>(static_cast<float>(Screen::height()) * fit.scale));
    state_->world->draw(static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()));
    const gl::DesktopInput& input = *state_->input;
    state_->ui->draw({input.pointer(), input.pointerInside(), input.pointerHeld()});
    if (std::optional<Vec2> knob = input.joystickKnob())
        state_->ui->fill({knob->x - kKnobHalf, knob->y - kKnobHalf}, {knob->x + kKnobHalf, knob->y + kKnobHalf}, kKnob);
    if (const Button* action = input.actionButton()) markActionButton(*state_->ui, *action);
    drawMap(*state_->ui, state_->map);
    if (state_->noticeFramesLeft > 0) drawNotice(*state_->ui, state_->notice);
    state_->adverts.draw(*state_->ui);
    // The inspector is given the whole drawable size, not the logical screen.
    state_->inspector->draw(width, height);
}

void Window::showMap(MapView view) { state_->map = std::move(view); }

// Also restarts the count, so a notice replacing another gets its full 360 pictures.
void Window::showNotice(std::string text) {
    state_->notice = std::move(text);
    state_->noticeFramesLeft = kNoticeFrames;
}

// Above the joystick's row and a bottom banner, in the middle.
Vec2 Window::noticeCentre() { return {static_cast<float>(Screen::width()) * 0.5f, 170}; }

void Window::present() {
    draw();
    SDL_GL_SwapWindow(state_->window);
    // Counted after the swap, so a notice is spent only by pictures that were really shown.
    if (state_->noticeFramesLeft > 0) --state_->noticeFramesLeft;
    state_->adverts.countShownFrame();
    state_->tones->update();
}

Vec2 Window::advertCloseButton() { return gl::AdvertOverlay::closeButtonCentre(); }

Picture Window::capture() {
    // Draws to the back buffer and reads it without swapping, so the person sees nothing of it.
    draw();
    glFinish();
    Picture picture;
    SDL_GL_GetDrawableSize(state_->window, &picture.width, &picture.height);
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(picture.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgba.resize(bottomUp.size());
    // OpenGL returns the bottom row first. Row y of the picture comes from row height - 1 - y:
    // with 720 rows, row 0 is read from row 719.
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(picture.height) - 1 - y) * row),
                    row, picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    return picture;
}

bool Window::saveScreenshot(const std::string& path, std::string& problem) {
    Picture picture = capture();
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        problem = "cannot write " + path;
        return false;
    }
    return true;
}

Vec2 Window::toWindow(Vec2 screenPoint) const { return state_->toWindow(screenPoint); }
Vec2 Window::toScreen(Vec2 windowPoint) const { return state_->toScreen(windowPoint); }

// Queues press and release together at one place; they are handled when pumpEvents next runs. The
// position is rounded to whole window pixels. SDL_Event is a union whose members all start with
// the type, so changing event.type keeps the button fields.
void Window::synthesizeClick(Vec2 screenPoint) {
    Vec2 at = toWindow(screenPoint);
    SDL_Event event{};
    event.button.windowID = SDL_GetWindowID(state_->window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(at.x));
    event.button.y = static_cast<Sint32>(std::lround(at.y));
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

namespace {

// The zeroed event leaves repeat at 0, so a made key counts as a fresh press, which the F1 test in
// pumpEvents requires.
void pushKey(SDL_Window* window, SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

}  // namespace

// Each call queues one edge, so a tap takes two calls, down and then up.
void Window::synthesizeKey(KeyCode key, bool down) { pushKey(state_->window, gl::sdlKeyOf(key), down); }

void Window::synthesizeInspectorKey() {
    pushKey(state_->window, SDLK_F1, true);
    pushKey(state_->window, SDLK_F1, false);
}

// Converts with the window's present size, so the window must not have been resized since the
// capture. Clamping lets a point on the far edge, such as x = 1280 at scale 1, read the last
// column, 1279. The picture must hold at least one pixel.
Color colorAt(const Picture& picture, const Window& window, Vec2 screenPoint) {
    Vec2 at = window.toWindow(screenPoint);
    int x = std::clamp(static_cast<int>(at.x), 0, picture.width - 1);
    int y = std::clamp(static_cast<int>(at.y), 0, picture.height - 1);
    const unsigned char* p = &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace wl
