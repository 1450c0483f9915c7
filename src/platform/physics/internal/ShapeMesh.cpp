/*
 * Turns a box, sphere or capsule into triangles appended to the caller's vertex and index lists.
 * The shape's kind picks a builder, which works in the collider's own frame with corner numbers
 * counted from zero. A small writer places each vertex by the pose and shifts each index past what
 * the lists already held, so several shapes can share one pair of lists.
 */
#include "platform/physics/internal/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

// Vertices lie on the true surface, so the flat faces between them cut slightly inside it.
constexpr int kSegments = 8;          // around the axis of a sphere or capsule
constexpr int kRingsPerHemisphere = 3;

class MeshWriter {
public:
    MeshWriter(const Pose& pose, std::vector<Vec3>& vertices, std::vector<int>& indices)
        : pose_(pose), vertices_(vertices), indices_(indices), first_(static_cast<int>(vertices.size())) {}

    void vertex(const Vec3& local) { vertices_.push_back(pose_.position + pose_.rotation * local); }
    void triangle(int a, int b, int c) {
        indices_.push_back(first_ + a);
        indices_.push_back(first_ + b);
        indices_.push_back(first_ + c);
    }

private:
    Pose pose_;
    std::vector<Vec3>& vertices_;
    std::vector<int>& indices_;
    // Vertex count before this shape: with 8 already there, local corner 0 is written as index 8.
    // Nothing else may append vertices until the shape is done.
    int first_;
};

void appendBox(const Vec3& size, MeshWriter& mesh) {
    Vec3 h = size * 0.5f;
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
    for (int i = 0; i < 8; ++i) mesh.vertex({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    // Corners run around each face, so both triangles split along f[0]-f[2] keep the outward
    // winding. Face {0, 4, 6, 2} is the -x side.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        mesh.triangle(f[0], f[1], f[2]);
        mesh.triangle(f[0], f[2], f[3]);
    }
}

// Maps a point built around +y onto the capsule's axis, keeping the handedness (cyclic swap).
Vec3 ontoAxis(const Vec3& p, int axis) {
    switch (axis) {
        case 0: return {p.y, p.z, p.x};
        case 2: return {p.z, p.x, p.y};
        default: return p;
    }
}

// Latitude rings from the bottom pole to the top one; a capsule's hemispheres are pushed apart
// by its cylinder, so its equator appears twice.
void appendRounded(float radius, float halfCylinder, int axis, MeshWriter& mesh) {
    struct Ring {
        float latitude;
        float shift;
    };
    std::vector<Ring> rings;
    float step = 90.0f / kRingsPerHemisphere;
    for (int k = 1; k <= kRingsPerHemisphere; ++k) rings.push_back({-90.0f + step * k, -halfCylinder});
    // A sphere skips latitude 0 here, as the lower half already added it: 5 rings (-60, -30, 0,
    // 30, 60) against a capsule's 6.
    for (int k = halfCylinder > 0 ? 0 : 1; k < kRingsPerHemisphere; ++k) rings.push_back({step * k, halfCylinder});

    mesh.vertex(ontoAxis({0, -radius - halfCylinder, 0}, axis));
    for (const Ring& ring : rings) {
        float lat = ring.latitude * kDegToRad;
        for (int s = 0; s < kSegments; ++s) {
            float lon = 2.0f * 3.14159265f * s / kSegments;
            Vec3 p{radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat) + ring.shift,
                   radius * std::cos(lat) * std::sin(lon)};
            mesh.vertex(ontoAxis(p, axis));
        }
    }
    int ringCount = static_cast<int>(rings.size());
    // The top pole's index, valid because it is written right after the rings: 41 for a sphere.
    int top = 1 + ringCount * kSegments;
    mesh.vertex(ontoAxis({0, radius + halfCylinder, 0}, axis));

    // The modulo closes the ring: segment 8 is segment 0 again.
    auto at = [](int ring, int segment) { return 1 + ring * kSegments + segment % kSegments; };
    for (int s = 0; s < kSegments; ++s) {
        mesh.triangle(0, at(0, s), at(0, s + 1));
        for (int r = 0; r + 1 < ringCount; ++r) {
            mesh.triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
            mesh.triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
        }
        mesh.triangle(at(ringCount - 1, s), top, at(ringCount - 1, s + 1));
    }
}

}  // namespace

void appendShapeTriangles(const ShapeDesc& shape, const Pose& colliderPose, std::vector<Vec3>& vertices,
                          std::vector<int>& indices) {
    MeshWriter mesh(colliderPose, vertices, indices);
    switch (shape.kind) {
        case ShapeKind::Box: appendBox(shape.size, mesh); break;
        case ShapeKind::Sphere: appendRounded(shape.radius, 0, 1, mesh); break;
        case ShapeKind::Capsule:
            // Height includes both caps: height 2 and radius 0.5 leave a half cylinder of 0.5. A
            // height below twice the radius gives a sphere.
            appendRounded(shape.radius, std::max(0.0f, shape.height * 0.5f - shape.radius), shape.direction, mesh);
            break;
    }
}

}  // namespace wl
