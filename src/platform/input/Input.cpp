/*
 * Keeps one shared input state, written by the queue and set calls and read by the getters. An
 * engine module turns queued events into the frame's down, held and up flags in beginFrame, so a
 * queued press shows only once that has run. Held keys set directly and axes skip the queue and
 * can be read back at once.
 */
#include "platform/input/Input.h"

#include <map>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

namespace wl {
namespace {

struct InputState {
    std::vector<Vec2> queuedPresses;
    std::vector<KeyCode> queuedKeys;
    // A key in releaseNext came from the queue this frame and moves from held to up at the next
    // beginFrame.
    std::set<KeyCode> held, down, up, releaseNext;
    bool pointerDown = false, pointerHeld = false, pointerUp = false, pointerTaken = false;
    Vec2 pointer;
    std::map<std::string, float> axes;
    std::map<int, std::function<bool(Vec2)>> listeners;
    int nextListener = 1;
};

InputState& input() {
    static InputState s;
    return s;
}

class InputModule final : public EngineModule {
public:
    InputModule() { Engine::addModule(*this); }

    // A press queued between frames is down this frame and up the next.
    void beginFrame() override {
        InputState& s = input();
        // Last frame's held flag has to be read before the next line clears it. With two presses
        // queued, the second frame reports the first one's up and the second one's down together.
        s.pointerUp = s.pointerHeld;
        s.pointerHeld = s.pointerDown = s.pointerTaken = false;
        s.down.clear();
        s.up.clear();
        for (KeyCode k : s.releaseNext) {
            s.held.erase(k);
            s.up.insert(k);
        }
        s.releaseNext.clear();
        // One press is taken per frame, in the order queued, while the queued keys below are
        // drained together.
        if (!s.queuedPresses.empty()) {
            s.pointer = s.queuedPresses.front();
            s.queuedPresses.erase(s.queuedPresses.begin());
            s.pointerDown = s.pointerHeld = true;
            // The loop runs over a copy, so a listener may add or remove listeners while it is
            // called. The others are still called after one has taken the press.
            auto listeners = s.listeners;
            for (auto& [id, listener] : listeners)
                if (listener(s.pointer)) s.pointerTaken = true;
        }
        for (KeyCode k : s.queuedKeys) {
            s.down.insert(k);
            s.held.insert(k);
            s.releaseNext.insert(k);
        }
        s.queuedKeys.clear();
    }

    // Listeners belong to engine services, which outlive a process reset.
    void reset() override {
        InputState& s = input();
        auto listeners = std::move(s.listeners);
        // The counter survives with the listeners, so an id handed out before the reset is not
        // given to a new listener.
        int next = s.nextListener;
        s = InputState{};
        s.listeners = std::move(listeners);
        s.nextListener = next;
    }
};

InputModule module;

const std::map<std::string, KeyCode>& keyNames() {
    static const std::map<std::string, KeyCode> names = [] {
        std::map<std::string, KeyCode> m;
        // Relies on letters and digits being consecutive in KeyCode: 'c' has i = 2 and gives A +
        // 2, which is C.
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('a' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i)
            m[std::string(1, static_cast<char>('0' + i))] =
                static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        m["space"] = KeyCode::Space;
        m["return"] = m["enter"] = KeyCode::Return;
        m["escape"] = m["esc"] = KeyCode::Escape;
        m["backspace"] = KeyCode::Backspace;
        m["tab"] = KeyCode::Tab;
        m["shift"] = KeyCode::LeftShift;
        m["up"] = KeyCode::UpArrow;
        m["down"] = KeyCode::DownArrow;
        m["left"] = KeyCode::LeftArrow;
        m["right"] = KeyCode::RightArrow;
        return m;
    }();
    return names;
}

}  // namespace

std::optional<KeyCode> keyCodeFromName(const std::string& name) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = keyNames().find(lower);
    if (it == keyNames().end()) return std::nullopt;
    return it->second;
}

void Input::queuePointerPress(Vec2 screenPoint) { input().queuedPresses.push_back(screenPoint); }
void Input::queueKeyPress(KeyCode key) { input().queuedKeys.push_back(key); }
// Changes only the held set, so no down or up is reported for the key.
void Input::setKeyHeld(KeyCode key, bool held) {
    if (held)
        input().held.insert(key);
    else
        input().held.erase(key);
}
void Input::setAxis(const std::string& name, float value) { input().axes[name] = clampf(value, -1, 1); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && input().pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && input().pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && input().pointerUp; }
Vec2 Input::mousePosition() { return input().pointer; }
bool Input::pointerPressTaken() { return input().pointerDown && input().pointerTaken; }
int Input::touchCount() { return input().pointerHeld ? 1 : 0; }
bool Input::GetKeyDown(KeyCode key) { return input().down.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return input().held.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return input().up.count(key) > 0; }

float Input::GetAxis(const std::string& name) {
    // Looking up with find keeps a read of an unset axis from adding an entry; it reads as 0.
    auto it = input().axes.find(name);
    return it == input().axes.end() ? 0.0f : it->second;
}

int Input::addPointerPressListener(std::function<bool(Vec2)> listener) {
    int id = input().nextListener++;
    input().listeners[id] = std::move(listener);
    return id;
}

void Input::removePointerPressListener(int id) { input().listeners.erase(id); }

}  // namespace wl
