/*
 * Translates SDL events into the engine's queued presses and its Horizontal and Vertical axes.
 * handle() passes mouse, key and gamepad events to their own methods; these queue presses at
 * points of the logical screen, and keep held keys, stick and drag as state that updateAxes()
 * reduces to one joystick value. noteOfferedButtons() has to run before a batch of events, because
 * Space chooses from the list it leaves, and holdJoystick() after it, to write a held joystick
 * again.
 */
#include "platform/window/internal/DesktopInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/kits/OnScreenControls.h"
#include "platform/kits/ThirdPersonInputState.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"

namespace wl::gl {
namespace {

constexpr float kStickDeadZone = 0.2f;

// Searched in both directions by keyCodeOf() and sdlKeyOf(), so a new key needs just one row. A
// key without a row is not queued as a key press, though keyChanged() may still act on it, as with
// F11.
const std::pair<KeyCode, SDL_Keycode> kKeys[] = {
    {KeyCode::A, SDLK_a},           {KeyCode::B, SDLK_b},           {KeyCode::C, SDLK_c},
    {KeyCode::D, SDLK_d},           {KeyCode::E, SDLK_e},           {KeyCode::F, SDLK_f},
    {KeyCode::G, SDLK_g},           {KeyCode::H, SDLK_h},           {KeyCode::I, SDLK_i},
    {KeyCode::J, SDLK_j},           {KeyCode::K, SDLK_k},           {KeyCode::L, SDLK_l},
    {KeyCode::M, SDLK_m},           {KeyCode::N, SDLK_n},           {KeyCode::O, SDLK_o},
    {KeyCode::P, SDLK_p},           {KeyCode::Q, SDLK_q},           {KeyCode::R, SDLK_r},
    {KeyCode::S, SDLK_s},           {KeyCode::T, SDLK_t},           {KeyCode::U, SDLK_u},
    {KeyCode::V, SDLK_v},           {KeyCode::W, SDLK_w},           {KeyCode::X, SDLK_x},
    {KeyCode::Y, SDLK_y},           {KeyCode::Z, SDLK_z},           {KeyCode::Alpha0, SDLK_0},
    {KeyCode::Alpha1, SDLK_1},      {KeyCode::Alpha2, SDLK_2},      {KeyCode::Alpha3, SDLK_3},
    {KeyCode::Alpha4, SDLK_4},      {KeyCode::Alpha5, SDLK_5},      {KeyCode::Alpha6, SDLK_6},
    {KeyCode::Alpha7, SDLK_7},      {KeyCode::Alpha8, SDLK_8},      {KeyCode::Alpha9, SDLK_9},
    {KeyCode::Space, SDLK_SPACE},   {KeyCode::Return, SDLK_RETURN}, {KeyCode::Escape, SDLK_ESCAPE},
    {KeyCode::Backspace, SDLK_BACKSPACE}, {KeyCode::Tab, SDLK_TAB}, {KeyCode::LeftShift, SDLK_LSHIFT},
    {KeyCode::UpArrow, SDLK_UP},    {KeyCode::DownArrow, SDLK_DOWN}, {KeyCode::LeftArrow, SDLK_LEFT},
    {KeyCode::RightArrow, SDLK_RIGHT}};

// The direction each key pushes the joystick.
Vec2 pushOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_w: case SDLK_UP: return {0, 1};
        case SDLK_s: case SDLK_DOWN: return {0, -1};
        case SDLK_a: case SDLK_LEFT: return {-1, 0};
        case SDLK_d: case SDLK_RIGHT: return {1, 0};
        default: return {};
    }
}

// A zero result means the button is no direction; padButton() relies on that to leave early.
Vec2 padPushOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return {0, 1};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {0, -1};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {-1, 0};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {1, 0};
        default: return {};
    }
}

// A diagonal is no faster than a straight push, as on a round stick.
Vec2 withinCircle(Vec2 v) {
    // A push of (1, 1) has length 1.41 and becomes about (0.71, 0.71); shorter pushes pass
    // unchanged, so a half-tilted stick stays half.
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1 ? Vec2{v.x / length, v.y / length} : v;
}

float stickValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    // Raw values up to 6553 read as zero, so a stick that rests slightly off centre does not
    // steer. The clamp is for -32768, which divides to just below -1.
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// Only `text` is lowered, so `part` must already be in lower case. The cast to unsigned char
// matters because std::tolower is undefined for negative values.
bool containsLowercase(const std::string& text, const std::string& part) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(part) != std::string::npos;
}

// A press at the centre of the button's rect reaches it, nothing is drawn over it there.
bool pressableWhereDrawn(Button& button) {
    const UIRect* rect = button.GetComponent<UIRect>();
    return rect && button.canBePressed() && UI::raycast(rect->anchoredPosition) == &button.gameObject();
}

// The live joystick's rect, when the point lies on it.
const UIRect* joystickAt(Vec2 point) {
    for (OnScreenControls* controls : FindObjectsOfType<OnScreenControls>()) {
        if (!controls->isActiveAndEnabled()) continue;
        const UIRect* rect = controls->GetComponent<UIRect>();
        GameObject* hit = UI::raycast(point);
        // The hit must belong to the joystick's own branch, so a joystick covered by a dialog is
        // not grabbed and the press goes on as an ordinary one.
        if (rect && rect->contains(point) && hit && hit->transform().IsChildOf(controls->transform())) return rect;
    }
    return nullptr;
}

}  // namespace

std::optional<KeyCode> keyCodeOf(SDL_Keycode key) {
    for (auto [code, sdl] : kKeys)
        if (sdl == key) return code;
    return std::nullopt;
}

SDL_Keycode sdlKeyOf(KeyCode key) {
    for (auto [code, sdl] : kKeys)
        if (code == key) return sdl;
    return SDLK_UNKNOWN;
}

// The pads opened in handle() are owned here, so this must run before SDL is shut down.
DesktopInput::~DesktopInput() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

// Reading clears the flag, so one press of F11 toggles once however often the window asks.
bool DesktopInput::takeFullScreenToggle() { return std::exchange(fullScreenToggle_, false); }

void DesktopInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                backgrounded_ = true;
                AppStateNotifier::background();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && std::exchange(backgrounded_, false)) {
                AppStateNotifier::foreground();
            } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                pointerInside_ = false;
            }
            break;
        case SDL_MOUSEMOTION:
            mouseMoved({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                mousePressed({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) mouseReleased();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyChanged(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, as SDL_GameControllerOpen expects. A
            // failed open gives null and is not kept, so the destructor has only opened pads to
            // close.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads_.insert(pad);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = stickValue(event.caxis.value);
            // SDL's stick axis grows downwards while the joystick's Vertical grows upwards, hence
            // the sign.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -stickValue(event.caxis.value);
            updateAxes();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

void DesktopInput::mouseMoved(Vec2 windowPoint) {
    std::optional<Vec2> point = toScreen_(windowPoint);
    pointerInside_ = point.has_value();
    // Outside the shown screen the last inside point is kept, so a drag that leaves the screen
    // holds its last direction until the pointer returns.
    if (point) pointer_ = *point;
    if (dragging_) updateAxes();
}

void DesktopInput::mousePressed(Vec2 windowPoint) {
    // The position is updated first, so the tests below use the point of this press and not that
    // of the last motion event.
    mouseMoved(windowPoint);
    if (!pointerInside_ || overlayTakes_(pointer_)) return;
    pointerHeld_ = true;
    if (const UIRect* stick = joystickAt(pointer_)) {
        dragging_ = true;
        dragCentre_ = stick->anchoredPosition;
        // At least 1, because updateAxes() and joystickKnob() divide by or scale with these, and a
        // rect of zero size would divide by zero.
        dragHalf_ = {std::max(1.0f, stick->sizeDelta.x * 0.5f), std::max(1.0f, stick->sizeDelta.y * 0.5f)};
        updateAxes();
        return;
    }
    Input::queuePointerPress(pointer_);
}

void DesktopInput::mouseReleased() {
    pointerHeld_ = false;
    // The drag flag must be down before updateAxes() runs: it then falls back to held keys or the
    // gamepad, or to zero, which recentres the joystick.
    if (std::exchange(dragging_, false)) updateAxes();
}

void DesktopInput::keyChanged(SDL_Keycode key, bool down, bool repeat) {
    // A held key sends repeated down events; only the first one may press a button or queue the
    // key.
    if (down && !repeat) {
        if (key == SDLK_F11) fullScreenToggle_ = true;
        if (key == SDLK_ESCAPE) pressPauseButton();
        // actionButton() returns only buttons that have a UIRect, so the rect is used here without
        // a test.
        if (key == SDLK_SPACE)
            if (Button* action = actionButton()) Input::queuePointerPress(action->GetComponent<UIRect>()->anchoredPosition);
        if (std::optional<KeyCode> code = keyCodeOf(key)) Input::queueKeyPress(*code);
    }
    if (pushOf(key).x == 0 && pushOf(key).y == 0) return;
    // Keeping the held keys as a set lets one release leave the others in force: A with D gives 0,
    // and letting go of D gives -1 again.
    if (down)
        directionKeys_.insert(key);
    else
        directionKeys_.erase(key);
    updateAxes();
}

void DesktopInput::padButton(Uint8 button, bool down) {
    if (down && button == SDL_CONTROLLER_BUTTON_START) pressPauseButton();
    // The gamepad moves no pointer, so A taps wherever the mouse was last seen on the screen.
    if (down && button == SDL_CONTROLLER_BUTTON_A) Input::queuePointerPress(pointer_);
    if (padPushOf(button).x == 0 && padPushOf(button).y == 0) return;
    if (down)
        padDirections_.insert(button);
    else
        padDirections_.erase(button);
    updateAxes();
}

// The pause button is pressed where it is, through the input module, as a tap would.
void DesktopInput::pressPauseButton() {
    // The first button with "pause" in its name that nothing covers at its position is taken; if
    // there is none, nothing is queued.
    for (Button* button : UI::pressableButtons())
        if (containsLowercase(button->gameObject().name(), "pause"))
            if (const UIRect* rect = button->GetComponent<UIRect>(); rect && UI::raycast(rect->anchoredPosition) == &button->gameObject()) {
                Input::queuePointerPress(rect->anchoredPosition);
                return;
            }
}

void DesktopInput::noteOfferedButtons() {
    std::vector<Button*> pressable = UI::pressableButtons();
    // Buttons that went away are dropped before new ones are added, so one that returns in a later
    // batch counts as new: from OK, Cook, if OK vanishes and comes back, the order is Cook, OK.
    // Handles are compared, so a destroyed button is never dereferenced.
    std::erase_if(offered_, [&](Handle h) {
        return std::none_of(pressable.begin(), pressable.end(), [h](const Button* b) { return b->handle() == h; });
    });
    for (Button* button : pressable)
        if (std::find(offered_.begin(), offered_.end(), button->handle()) == offered_.end()) offered_.push_back(button->handle());
}

Button* DesktopInput::actionButton() const {
    // Walks from the newest to the oldest. Handles are resolved afresh because a button may have
    // been destroyed since it was noted; one that no longer resolves is skipped.
    for (auto it = offered_.rbegin(); it != offered_.rend(); ++it)
        if (auto* button = dynamic_cast<Button*>(Object::resolve(*it)); button && pressableWhereDrawn(*button)) return button;
    return nullptr;
}

bool DesktopInput::holding() const {
    // Opposite keys that cancel out still count as holding, so holdJoystick() then writes zero
    // over whatever else moved the axes.
    return dragging_ || !directionKeys_.empty() || !padDirections_.empty() || padStick_.x != 0 || padStick_.y != 0;
}

void DesktopInput::holdJoystick() {
    // The forced write is needed because the held value usually equals written_, and updateAxes()
    // would otherwise return without restoring it.
    if (holding()) updateAxes(true);
}

// The joystick follows a drag first, then the keys, then the gamepad. Nothing is written while
// the person leaves it alone, so scripted steering in a window goes on undisturbed.
void DesktopInput::updateAxes(bool always) {
    Vec2 axes;
    if (dragging_) {
        // With the centre at (200, 200) and a half size of 100, a pointer at (260, 280) gives
        // (0.6, 0.8); farther out the length stays 1.
        axes = withinCircle({(pointer_.x - dragCentre_.x) / dragHalf_.x, (pointer_.y - dragCentre_.y) / dragHalf_.y});
    } else if (!directionKeys_.empty() || !padDirections_.empty()) {
        for (SDL_Keycode key : directionKeys_) axes = {axes.x + pushOf(key).x, axes.y + pushOf(key).y};
        for (Uint8 button : padDirections_) axes = {axes.x + padPushOf(button).x, axes.y + padPushOf(button).y};
        // The clamp comes first because two keys can push the same way: W, Up and D add up to (1,
        // 2), which must become the plain diagonal (1, 1) before it is shortened.
        axes = withinCircle({std::clamp(axes.x, -1.0f, 1.0f), std::clamp(axes.y, -1.0f, 1.0f)});
    } else {
        axes = withinCircle(padStick_);
    }
    // After a release the zero differs from written_ and goes out once; later calls find it
    // unchanged and leave the axes alone.
    if (axes == written_ && !always) return;
    written_ = axes;
    Input::setAxis("Horizontal", axes.x);
    Input::setAxis("Vertical", axes.y);
}

std::optional<Vec2> DesktopInput::joystickKnob() const {
    if (!dragging_) return std::nullopt;
    // The same sum as for the axes, scaled back to the screen, so the drawn knob stops at the
    // joystick's edge when the pointer goes beyond it.
    Vec2 axes = withinCircle({(pointer_.x - dragCentre_.x) / dragHalf_.x, (pointer_.y - dragCentre_.y) / dragHalf_.y});
    return Vec2{dragCentre_.x + axes.x * dragHalf_.x, dragCentre_.y + axes.y * dragHalf_.y};
}

}  // namespace wl::gl
