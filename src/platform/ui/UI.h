#pragma once
// The UI as pointer input, the text front end and scripted play see it: which graphic a press
// lands on, and which buttons and texts are on the screen.
//
// A UI object is shown while it is active in the hierarchy and its canvas shows content
// (Canvas.h). Shown objects are drawn back to front: canvases of lower sortingOrder first, and
// within one order, hierarchy order (roots in creation order, a parent before its children,
// earlier siblings before later ones). A press is caught by the topmost shown object whose
// UIRect contains the point and that has a graphic catching pointers: an enabled Image with
// raycastTarget, an enabled RawImage or an enabled Button.
#include <vector>

#include "platform/core/Math.h"

namespace wl {

class Button;
class GameObject;
class Text;

// A component that reacts to presses on its object's graphic, and on its children's graphics
// where they have no handler of their own. Game components inherit it beside Component.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

namespace UI {
// Delivers a press at `screenPoint` (pixels, origin bottom-left) to the topmost graphic there:
// the first object from the graphic's up through its parents that has enabled handlers gets
// OnPointerClick on each of them (a Button presses itself, if it can be pressed). Returns
// whether the UI caught the press; when it did, the world must not receive it.
bool pointerPress(Vec2 screenPoint);
// The object of the topmost graphic at the point, or null where a press reaches the world.
GameObject* raycast(Vec2 screenPoint);
// Shown objects, back to front.
std::vector<GameObject*> drawOrder();

// In hierarchy order. Visible: enabled on a shown object. Pressable: Button::canBePressed.
// Reachable: pressable, and a press on its rect gets to it rather than to a panel or dialog
// drawn over it (tried at its centre and halfway to each corner). A button without a rect has
// no place on the screen, so nothing covers it.
std::vector<Button*> visibleButtons();
std::vector<Button*> pressableButtons();
std::vector<Button*> reachableButtons();
bool reachable(const Button& button);
// What a press at the button's centre lands on instead of the button, or null.
GameObject* coveredBy(const Button& button);
std::vector<Text*> visibleTexts();
}  // namespace UI

}  // namespace wl
