#pragma once
// Collider shapes as triangles, for the navigation mesh.
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace wl {

// Appends the triangles of `shape` (its centre ignored) placed at `colliderPose`, wound
// counter-clockwise seen from outside. Rounded shapes become coarse closed meshes.
void appendShapeTriangles(const ShapeDesc& shape, const Pose& colliderPose, std::vector<Vec3>& vertices,
                          std::vector<int>& indices);

}  // namespace wl
