#pragma once
// Static triangles built in code for navigation and physics tests: boxes and single quads.
#include <vector>

#include "platform/core/Math.h"

namespace wl::test {

struct TriangleSoup {
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    // Two triangles a, b, c and a, c, d; their winding decides which way the quad faces.
    TriangleSoup& addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        return *this;
    }

    // Axis-aligned box, 12 triangles wound to face outwards.
    TriangleSoup& addBox(Vec3 lo, Vec3 hi) {
        const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                           {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        addQuad(p[4], p[7], p[6], p[5]);  // top
        addQuad(p[0], p[1], p[2], p[3]);  // bottom
        addQuad(p[0], p[4], p[5], p[1]);  // -z
        addQuad(p[2], p[6], p[7], p[3]);  // +z
        addQuad(p[3], p[7], p[4], p[0]);  // -x
        addQuad(p[1], p[5], p[6], p[2]);  // +x
        return *this;
    }

    // A floor slab whose top is at `y`, centred on (cx, cz).
    TriangleSoup& addFloor(float cx, float cz, float width, float depth, float y = 0) {
        return addBox({cx - width / 2, y - 0.2f, cz - depth / 2}, {cx + width / 2, y, cz + depth / 2});
    }
};

}  // namespace wl::test
