#pragma once
// The root of a group of UI objects. Its content is shown, and its buttons can be pressed, while
// the Canvas component is enabled and its object active. A UI object belongs to the nearest
// canvas on itself or its parents; an object under no canvas is not UI.
#include "platform/core/Component.h"

namespace wl {

class Canvas final : public Component {
    WL_COMPONENT(Canvas)
public:
    int sortingOrder = 0;  // higher is drawn over lower, and is hit first

    bool showsContent() const { return isActiveAndEnabled(); }

    template <class V>
    void visit(V& v) {
        FIELD(sortingOrder);
    }
};

}  // namespace wl
