#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Spins an object about y at 100 degrees a second from the orientation it started with.
class Rotate : public Component {
    WL_COMPONENT(Rotate)
private:
    Vec3 angle;  // Euler angles, degrees

public:
    template <class V>
    void visit(V&) {}

    void Start() override;
    void Update() override;
};

}  // namespace wl
