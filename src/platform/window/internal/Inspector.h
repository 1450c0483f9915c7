#pragma once
// The content maker's inspector (F1 in the window, Dear ImGui): the scene's objects as a tree,
// and the picked object's place, activity and components with their field values, live. A
// click in the world while it is open also picks the object whose collider is under the
// pointer. Platform sources only.
#include <SDL.h>

#include "platform/core/Object.h"
#include "platform/core/Math.h"

namespace wl {
class GameObject;
}

namespace wl::gl {

class Inspector {
public:
    Inspector(SDL_Window* window, SDL_GLContext context);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    void toggle() { open_ = !open_; }
    bool isOpen() const { return open_; }
    // While open, the inspector sees each event first; true when it keeps the event (the
    // pointer or the keyboard is on its panel).
    bool takes(const SDL_Event& event);
    void pickAt(Vec2 screenPoint);
    // Over the game's picture, across the whole drawable area.
    void draw(int drawableWidth, int drawableHeight);

private:
    void objectTree(GameObject& object);
    void pickedPanel();

    bool open_ = false;
    Handle picked_;
};

}  // namespace wl::gl
