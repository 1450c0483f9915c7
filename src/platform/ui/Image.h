#pragma once
// A sprite drawn in its object's UIRect, tinted by `color`, filled to `fillAmount` (timers and
// progress bars). With `raycastTarget` it catches pointer presses, so they do not reach what
// lies under it.
#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace wl {

// How a partly filled image is cut: from its left edge, from its bottom edge, or round its
// centre, clockwise from the top (a dial, drawn in the ellipse that fits its rect).
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Component {
    WL_COMPONENT(Image)
public:
    AssetRef<Sprite> sprite;
    Color color = Color::white();
    bool raycastTarget = true;
    FillMethod fillMethod = FillMethod::Horizontal;

    // Always within 0..1, whatever was written or authored; NaN (a 0/0 ratio) reads as empty.
    float fillAmount() const { return clamp01(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

    // The fill is private so that code writes pass the clamp; its key is the property's name.
    template <class V>
    void visit(V& v) {
        FIELD(sprite);
        FIELD(color);
        v("fillAmount", fillAmount_);
        FIELD(raycastTarget);
        FIELD(fillMethod);
    }

private:
    float fillAmount_ = 1;
};

}  // namespace wl
