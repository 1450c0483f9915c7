#pragma once
// Where a UI object sits on the screen. One per UI object: the Image, RawImage, Text and Button
// on that object are all placed by it, so a button and its background share one rect.
// Positions are absolute screen pixels (origin bottom-left, see Screen.h); there are no anchors,
// pivots or parent-relative layout. A UI object without a UIRect is neither drawn nor hit.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace wl {

class UIRect final : public Component {
    WL_COMPONENT(UIRect)
public:
    Vec2 anchoredPosition;      // the rect's centre
    Vec2 sizeDelta{100, 100};   // width and height

    // Edges count as inside.
    bool contains(Vec2 screenPoint) const;

    // The object's rect; one is added when it has none.
    static UIRect& on(GameObject& object);

    template <class V>
    void visit(V& v) {
        FIELD(anchoredPosition);
        FIELD(sizeDelta);
    }
};

}  // namespace wl
