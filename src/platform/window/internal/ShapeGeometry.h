#pragma once
// Triangles of the primitive shapes, at the sizes scene objects are authored for: a unit cube,
// a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide (along y), a 10 x 10 plane
// facing up and a unit quad facing -z. Platform sources only.
//
// Texture coordinates are distances along the surface in the shape's own units, with the
// shape's axes they run along, so that a painter can tile a picture by metres whatever the
// object's scale.
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"

namespace wl::gl {

struct ShapeVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec3 alongU, alongV;  // the unit directions, in the shape's frame, that uv runs along
};

struct ShapeGeometry {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint32_t> indices;
};

ShapeGeometry geometryOf(PrimitiveShape shape);

}  // namespace wl::gl
