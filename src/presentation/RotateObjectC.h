#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Spins an object about its own axes at set speeds.
class RotateObjectC : public Component {
    WL_COMPONENT(RotateObjectC)
public:
    float rotateX = 0;  // degrees per second
    float rotateY = 5;
    float rotateZ = 0;

    template <class V>
    void visit(V& v) { FIELD(rotateX); FIELD(rotateY); FIELD(rotateZ); }

    void Update() override;
};

}  // namespace wl
