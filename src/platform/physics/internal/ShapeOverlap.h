#pragma once
// Whether two colliders overlap, worked out on their shapes. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include <optional>

namespace wl {

// Whether the colliders of two collision objects overlap as Bullet's narrow phase sees them (a box
// rounded by its margin; spheres and capsules exact), for spheres against spheres, capsules and
// boxes, and upright capsules against upright boxes; nothing for any other pair.
std::optional<bool> shapesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace wl
