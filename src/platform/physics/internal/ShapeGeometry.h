#pragma once
// Small geometry the closed-form sweeps and overlaps share. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace wl {

// Whether a direction is the world's up or down: leaning off the vertical by less than 1e-6
// (sine), a capsule segment of a metre strays less than a micrometre from where the closed forms
// put it.
inline bool upright(const btVector3& direction) {
    constexpr float kLean = 1e-6f;
    return direction.x() * direction.x() + direction.z() * direction.z() <= kLean * kLean * direction.length2();
}

// Whether a frame's y axis is upright, so that a capsule or box standing in it stands upright.
inline bool standsUpright(const btMatrix3x3& basis) { return upright(basis.getColumn(1)); }

// The point of the segment from `a` to `b` nearest to `point`.
inline btVector3 closestOnSegment(const btVector3& point, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    float length2 = ab.length2();
    float t = length2 > 0 ? std::clamp((point - a).dot(ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// The point of the box [-half, half] nearest to `point` (the point itself when inside).
inline btVector3 closestInBox(const btVector3& point, const btVector3& half) {
    return {std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()),
            std::clamp(point.z(), -half.z(), half.z())};
}

}  // namespace wl
