#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Turns a floor (a turntable) about its own up axis, in place.
class FloorRotate : public Component {
    WL_COMPONENT(FloorRotate)
public:
    float Speed = 0;  // degrees per second

    template <class V>
    void visit(V& v) { FIELD(Speed); }

    void Update() override;
};

}  // namespace wl
