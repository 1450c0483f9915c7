#pragma once
// A half-line in the world: from `origin` along `direction` (a unit vector when made by the engine).
#include "platform/core/Math.h"

namespace wl {

struct Ray {
    Vec3 origin;
    Vec3 direction;

    // The point `distance` metres along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace wl
