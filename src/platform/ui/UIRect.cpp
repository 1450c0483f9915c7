/*
 * Tests points against a centre-based pixel rect by comparing distances with half its size, and
 * finds an object's rect or adds a missing one.
 */
#include "platform/ui/UIRect.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(UIRect);

bool UIRect::contains(Vec2 screenPoint) const {
    return std::abs(screenPoint.x - anchoredPosition.x) <= sizeDelta.x / 2 &&
           std::abs(screenPoint.y - anchoredPosition.y) <= sizeDelta.y / 2;
}

UIRect& UIRect::on(GameObject& object) {
    if (UIRect* rect = object.GetComponent<UIRect>()) return *rect;
    return object.AddComponent<UIRect>();
}

}  // namespace wl
