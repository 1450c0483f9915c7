#pragma once
// A UI effect that sweeps a shine across its object's image while it is enabled. It keeps the
// sweep's position (0..1) as data for a front end to draw.
#include "platform/core/Engine.h"

namespace wl {

class ShineEffect : public Component {
    WL_COMPONENT(ShineEffect)
public:
    float duration = 1;  // seconds for one sweep
    float pause = 1;     // seconds between sweeps
    Color shineColor{1, 1, 1, 0.6f};

    template <class V>
    void visit(V& v) {
        FIELD(duration);
        FIELD(pause);
        FIELD(shineColor);
    }

    void OnEnable() override;
    void Update() override;
    // Where the shine is across the image, 0..1; -1 between sweeps and while off.
    float sweepPosition() const;

private:
    float clock_ = 0;
};

}  // namespace wl
