#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Spins an image (or any object) about z at a set speed.
class ImageRotator : public Component {
    WL_COMPONENT(ImageRotator)
public:
    float MoveDirectionSpeed = 0;  // degrees per second

private:
    Vec3 rotationEuler{0, 0, 0};

public:
    template <class V>
    void visit(V& v) { FIELD(MoveDirectionSpeed); }

    void Update() override;
};

}  // namespace wl
