/*
 * Builds the vertex and index lists of the primitive shapes in memory, without touching OpenGL.
 * geometryOf chooses the sizes and a Builder appends to the one ShapeGeometry it refers to. Sphere
 * and capsule share one routine, and cube, plane and quad another. Faces that meet at a hard edge
 * get vertices of their own, because a shared vertex could carry only one normal.
 */
#include "platform/window/internal/ShapeGeometry.h"

#include <cmath>

namespace wl::gl {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 8;      // per hemisphere

class Builder {
public:
    explicit Builder(ShapeGeometry& out) : out_(out) {}

    std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv, Vec3 alongU, Vec3 alongV) {
        // Directions are normalized here, so callers can pass half-edges of any non-zero length as
        // alongU and alongV. The returned index is what triangle expects.
        out_.vertices.push_back({position, normal.normalized(), uv, alongU.normalized(), alongV.normalized()});
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { out_.indices.insert(out_.indices.end(), {a, b, c}); }
    // u and v are half-edges, so the plane's {5, 0, 0} gives a width of 10. The second texture
    // coordinate is 0 at the +v edge and grows towards -v. Corner order follows u and v alone;
    // which way the face looks is told by normal.
    void quad(Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
        const float width = 2 * u.length(), height = 2 * v.length();
        std::uint32_t a = vertex(centre - u - v, normal, {0, height}, u, v), b = vertex(centre + u - v, normal, {width, height}, u, v);
        std::uint32_t c = vertex(centre + u + v, normal, {width, 0}, u, v), d = vertex(centre - u + v, normal, {0, 0}, u, v);
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Latitude rings of a sphere of `radius`, its two halves pushed apart by `halfGap` along y.
    void rounded(float radius, float halfGap) {
        std::uint32_t first = static_cast<std::uint32_t>(out_.vertices.size());
        // For the capsule (radius 0.5, halfGap 0.5) quarter is about 0.785, so down runs from 0 at
        // the top pole to 0.785 and 1.785 at the two equators and 2.571 at the bottom pole.
        const float around = 2 * kPi * radius, quarter = kPi / 2 * radius;
        int rows = 0;
        for (int half = 0; half < 2; ++half)
            for (int ring = 0; ring <= kRings; ++ring, ++rows) {
                // The lower half goes from -90 to 0 degrees and the upper from 0 to 90, so the
                // equator is laid twice. The strip between those two rows is the capsule's
                // straight side; for a sphere it has no height.
                float latitude = (half == 0 ? -kPi / 2 + kPi / 2 * ring / kRings : kPi / 2 * ring / kRings);
                float shift = half == 0 ? -halfGap : halfGap;
                // From the top down: the upper cap, the straight part, the lower cap.
                float down = quarter - latitude * radius + (half == 0 ? 2 * halfGap : 0);
                // The last column repeats the position of the first but with the full distance
                // around as its coordinate. Sharing the first column instead would squeeze the
                // whole picture backwards into the last segment.
                for (int s = 0; s <= kSegments; ++s) {
                    float longitude = 2 * kPi * s / kSegments;
                    Vec3 normal{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                std::cos(latitude) * std::sin(longitude)};
                    vertex(normal * radius + Vec3{0, shift, 0}, normal, {around * static_cast<float>(s) / kSegments, down},
                           {-std::sin(longitude), 0, std::cos(longitude)}, Vec3::up());
                }
            }
        const std::uint32_t stride = kSegments + 1;
        // Two halves of 9 rings make 18 rows and so 17 strips; the bound keeps b inside the last
        // row.
        for (int r = 0; r + 1 < rows; ++r)
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
                std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + s, b = a + stride;
                triangle(a, b, a + 1);
                triangle(a + 1, b, b + 1);
            }
    }

    void cylinder(float radius, float halfHeight) {
        std::uint32_t first = static_cast<std::uint32_t>(out_.vertices.size());
        // Vertices come in pairs, bottom then top, so column s starts at first + 2 * s.
        for (int s = 0; s <= kSegments; ++s) {
            float angle = 2 * kPi * s / kSegments;
            Vec3 normal{std::cos(angle), 0, std::sin(angle)};
            Vec3 tangent{-std::sin(angle), 0, std::cos(angle)};
            float u = 2 * kPi * radius * static_cast<float>(s) / kSegments;
            vertex(normal * radius + Vec3{0, -halfHeight, 0}, normal, {u, 2 * halfHeight}, tangent, Vec3::up());
            vertex(normal * radius + Vec3{0, halfHeight, 0}, normal, {u, 0}, tangent, Vec3::up());
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            std::uint32_t a = first + 2 * s;
            triangle(a, a + 1, a + 2);
            triangle(a + 2, a + 1, a + 3);
        }
        // The caps need their own rim vertices, as their normals point along y and not outwards.
        // Their texture coordinates are shifted by radius, so they run from 0 to twice the radius.
        for (float side : {-1.0f, 1.0f}) {
            std::uint32_t centre = vertex({0, side * halfHeight, 0}, {0, side, 0}, {radius, radius}, Vec3::right(), Vec3::forward());
            // Taken after the centre is added, so that it is the index of the first rim vertex.
            std::uint32_t rim = static_cast<std::uint32_t>(out_.vertices.size());
            for (int s = 0; s <= kSegments; ++s) {
                float angle = 2 * kPi * s / kSegments;
                Vec2 at{std::cos(angle) * radius, std::sin(angle) * radius};
                vertex({at.x, side * halfHeight, at.y}, {0, side, 0}, {at.x + radius, at.y + radius}, Vec3::right(), Vec3::forward());
            }
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) triangle(centre, rim + s, rim + s + 1);
        }
    }

private:
    ShapeGeometry& out_;
};

void cube(Builder& b) {
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a) {
        // The other two axes in cyclic order: for a = 1 (up), u is forward and v is right.
        Vec3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
        for (float side : {-1.0f, 1.0f}) b.quad(axes[a] * (0.5f * side), u, v, axes[a] * side);
    }
}

}  // namespace

ShapeGeometry geometryOf(PrimitiveShape shape) {
    ShapeGeometry geometry;
    Builder b(geometry);
    switch (shape) {
        case PrimitiveShape::Cube: cube(b); break;
        case PrimitiveShape::Sphere: b.rounded(0.5f, 0); break;
        // Half the gap plus the radius is 1 on either side of the middle, hence 2 high.
        case PrimitiveShape::Capsule: b.rounded(0.5f, 0.5f); break;
        case PrimitiveShape::Cylinder: b.cylinder(0.5f, 1); break;
        case PrimitiveShape::Plane: b.quad({}, {5, 0, 0}, {0, 0, 5}, Vec3::up()); break;
        case PrimitiveShape::Quad: b.quad({}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}); break;
        // Leaves both lists empty.
        case PrimitiveShape::None: break;
    }
    return geometry;
}

}  // namespace wl::gl
