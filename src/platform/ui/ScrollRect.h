#pragma once
// A scroll view: `content` is the transform that scrolls, and the horizontal position says how
// far, 0 at the left end and 1 at the right end. A front end places the content by it.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace wl {

class ScrollRect final : public Component {
    WL_COMPONENT(ScrollRect)
public:
    Ref<Transform> content;

    // Always within 0..1, whatever was written or authored; NaN reads as the left end.
    float horizontalNormalizedPosition() const { return clamp01(horizontalNormalizedPosition_); }
    void setHorizontalNormalizedPosition(float position) { horizontalNormalizedPosition_ = clamp01(position); }

    // The position is private so that code writes pass the clamp; its key is the property's name.
    template <class V>
    void visit(V& v) {
        FIELD(content);
        v("horizontalNormalizedPosition", horizontalNormalizedPosition_);
    }

private:
    float horizontalNormalizedPosition_ = 0;
};

}  // namespace wl
