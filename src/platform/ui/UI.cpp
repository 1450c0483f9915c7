/*
 * Works out which objects are shown, which of them a point hits and which object gets the click.
 * The hierarchy is walked from its roots into a list of active objects under an enabled canvas;
 * the list is sorted by canvas order and searched from its end for an object that catches the
 * point, and the click climbs from there to the nearest object with handlers. The reachability
 * queries use the same search, so they agree with what a pointer press does. The list is rebuilt
 * for each query, and a static object connects presses to the input stage.
 */
#include "platform/ui/UI.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace wl {
namespace {

struct Shown {
    GameObject* object;
    int sortingOrder;
};

// Appends `object` and its descendants that are active and under a canvas showing its content.
void collectShown(GameObject& object, const Canvas* canvas, std::vector<Shown>& out) {
    // Stopping here drops the whole subtree, so each object needs only its own flag tested.
    if (!object.activeSelf()) return;
    // A nested canvas replaces the outer one for its subtree: with order 5 inside a canvas of
    // order 0, its objects are listed at 5. If it is disabled they are left out, even though the
    // outer canvas is enabled.
    if (const Canvas* own = object.GetComponent<Canvas>()) canvas = own;
    if (canvas && canvas->enabled()) out.push_back({&object, canvas->sortingOrder});
    for (Transform* child : object.transform().children()) collectShown(child->gameObject(), canvas, out);
}

// Starts only from objects without a parent; the others are reached through theirs, and starting
// from them too would list them twice.
std::vector<Shown> shownInHierarchyOrder() {
    std::vector<Shown> shown;
    for (GameObject* object : GameObject::all())
        if (!object->transform().parent()) collectShown(*object, nullptr, shown);
    return shown;
}

// The result is in hierarchy order; canvas sorting is not applied.
template <class T>
std::vector<T*> enabledOnShownObjects() {
    std::vector<T*> found;
    for (const Shown& s : shownInHierarchyOrder())
        for (T* component : s.object->GetComponents<T>())
            if (component->enabled()) found.push_back(component);
    return found;
}

// `interactable` plays no part: an enabled button that cannot be pressed still catches the press
// and keeps it from what lies under it.
bool catchesPointer(const Component& c) {
    if (!c.enabled()) return false;
    if (const auto* image = dynamic_cast<const Image*>(&c)) return image->raycastTarget;
    return dynamic_cast<const RawImage*>(&c) || dynamic_cast<const Button*>(&c);
}

bool catchesPointer(const GameObject& object, Vec2 point) {
    const UIRect* rect = object.GetComponent<UIRect>();
    if (!rect || !rect->contains(point)) return false;
    return std::any_of(object.components().begin(), object.components().end(),
                       [](const auto& c) { return catchesPointer(*c); });
}

// Keeps both pointers to the same component, because Engine::guard is given the Component and the
// click goes through the handler interface.
std::vector<std::pair<Component*, PointerClickHandler*>> handlersOn(const GameObject& object) {
    std::vector<std::pair<Component*, PointerClickHandler*>> handlers;
    for (const auto& c : object.components())
        if (auto* handler = dynamic_cast<PointerClickHandler*>(c.get()); handler && c->enabled())
            handlers.emplace_back(c.get(), handler);
    return handlers;
}

// The click goes to the first object, from the one hit up through its parents, with handlers.
GameObject* clickReceiver(GameObject& hit) {
    // A press on an icon inside a button climbs to the button this way. Disabled handlers do not
    // count, so the climb passes them.
    for (Transform* t = &hit.transform(); t; t = t->parent())
        if (!handlersOn(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

void deliverClick(GameObject& hit) {
    GameObject* receiver = clickReceiver(hit);
    if (!receiver) return;
    for (auto [component, handler] : handlersOn(*receiver))
        Engine::guard(component, "OnPointerClick", [handler = handler] { handler->OnPointerClick(); });
}

// The centre of the rect and the points halfway from it to each corner.
std::vector<Vec2> pressPoints(const UIRect& rect) {
    const Vec2 c = rect.anchoredPosition;
    // A quarter of the size is half the way from the centre to an edge: a 200 by 80 rect at (400,
    // 300) gives offsets 50 and 20, so one point is (350, 280).
    const float dx = rect.sizeDelta.x * 0.25f, dy = rect.sizeDelta.y * 0.25f;
    return {c, {c.x - dx, c.y - dy}, {c.x + dx, c.y - dy}, {c.x - dx, c.y + dy}, {c.x + dx, c.y + dy}};
}

// The topmost object in `order` (back to front) that catches a press at the point.
GameObject* topmostAt(const std::vector<GameObject*>& order, Vec2 point) {
    auto top = std::find_if(order.rbegin(), order.rend(), [&](const GameObject* o) { return catchesPointer(*o, point); });
    return top == order.rend() ? nullptr : *top;
}

// Judged against one draw order, so that checking many buttons walks the hierarchy once.
bool reachableIn(const std::vector<GameObject*>& order, const Button& button) {
    if (!button.canBePressed()) return false;
    const UIRect* rect = button.gameObject().GetComponent<UIRect>();
    // Without a rect there is no area to cover, so being pressable is enough.
    if (!rect) return true;
    const std::vector<Vec2> points = pressPoints(*rect);
    return std::any_of(points.begin(), points.end(), [&](Vec2 point) {
        GameObject* hit = topmostAt(order, point);
        // Hitting a child of the button counts too, unless that child or an object between them
        // has a handler of its own and takes the click.
        return hit && clickReceiver(*hit) == &button.gameObject();
    });
}

}  // namespace

std::vector<GameObject*> UI::drawOrder() {
    std::vector<Shown> shown = shownInHierarchyOrder();
    // The sort must be stable: at equal canvas order, parents stay behind their children and
    // earlier siblings behind later ones.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Shown& a, const Shown& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<GameObject*> order;
    order.reserve(shown.size());
    for (const Shown& s : shown) order.push_back(s.object);
    return order;
}

GameObject* UI::raycast(Vec2 screenPoint) { return topmostAt(drawOrder(), screenPoint); }

bool UI::pointerPress(Vec2 screenPoint) {
    GameObject* hit = raycast(screenPoint);
    if (!hit) return false;
    deliverClick(*hit);
    // True even when no handler received the click: a plain image still takes the press.
    return true;
}

std::vector<Button*> UI::visibleButtons() { return enabledOnShownObjects<Button>(); }

std::vector<Button*> UI::pressableButtons() {
    std::vector<Button*> buttons = visibleButtons();
    std::erase_if(buttons, [](const Button* b) { return !b->canBePressed(); });
    return buttons;
}

bool UI::reachable(const Button& button) { return button.canBePressed() && reachableIn(drawOrder(), button); }

GameObject* UI::coveredBy(const Button& button) {
    const UIRect* rect = button.gameObject().GetComponent<UIRect>();
    if (!rect) return nullptr;
    // Tries the centre only, so it can name a covering object for a button that reachable()
    // accepts through another point.
    GameObject* hit = raycast(rect->anchoredPosition);
    if (!hit || clickReceiver(*hit) == &button.gameObject()) return nullptr;
    return hit;
}

std::vector<Button*> UI::reachableButtons() {
    std::vector<Button*> buttons = visibleButtons();
    const std::vector<GameObject*> order = drawOrder();
    std::erase_if(buttons, [&](const Button* b) { return !reachableIn(order, *b); });
    return buttons;
}

std::vector<Text*> UI::visibleTexts() { return enabledOnShownObjects<Text>(); }

namespace {
// Every pointer press reaches the UI at the input stage; the game still sees the press itself,
// marked as taken when a control caught it.
struct PointerToUI {
    PointerToUI() {
        // Registered when this static object is constructed, so start-up code need not call
        // anything.
        Input::addPointerPressListener([](Vec2 point) { return UI::pointerPress(point); });
    }
} pointerToUI;
}  // namespace

}  // namespace wl
