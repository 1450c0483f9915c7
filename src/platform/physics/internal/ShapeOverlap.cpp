#include "platform/physics/internal/ShapeOverlap.h"

#include "platform/physics/internal/ShapeGeometry.h"

namespace wl {
namespace {

// A sphere or a capsule: the points within `radius` of the segment from `a` to `b`.
struct Rounded {
    btVector3 a, b;
    float radius = 0;
};

std::optional<Rounded> roundedOf(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& frame = object.getWorldTransform();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return Rounded{frame.getOrigin(), frame.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()};
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 half = frame.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        return Rounded{frame.getOrigin() - half, frame.getOrigin() + half, capsule.getRadius()};
    }
    return std::nullopt;
}

// A sphere against a sphere or a capsule; a capsule against a capsule is left to Bullet.
std::optional<bool> roundedOverlap(const Rounded& x, const Rounded& y) {
    float reach = x.radius + y.radius;
    if (x.a == x.b) return (closestOnSegment(x.a, y.a, y.b) - x.a).length2() < reach * reach;
    if (y.a == y.b) return (closestOnSegment(y.a, x.a, x.b) - y.a).length2() < reach * reach;
    return std::nullopt;
}

// A sphere anywhere, or a capsule standing upright beside an upright box: its centre within the
// radius and the margin of the core box, stretched by the capsule's segment.
std::optional<bool> boxOverlap(const Rounded& round, const btCollisionObject& object) {
    const btTransform& frame = object.getWorldTransform();
    btVector3 axis = round.b - round.a;
    float halfSegment = 0.5f * axis.length();
    if (halfSegment > 0 && !(upright(axis) && standsUpright(frame.getBasis()))) return std::nullopt;
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    btVector3 half = box.getHalfExtentsWithoutMargin() + btVector3(0, halfSegment, 0);
    btVector3 local = frame.invXform((round.a + round.b) * 0.5f);
    float reach = round.radius + box.getMargin();
    return (local - closestInBox(local, half)).length2() < reach * reach;
}

}  // namespace

std::optional<bool> shapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    std::optional<Rounded> x = roundedOf(a);
    std::optional<Rounded> y = roundedOf(b);
    if (x && y) return roundedOverlap(*x, *y);
    if (x && b.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) return boxOverlap(*x, b);
    if (y && a.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) return boxOverlap(*y, a);
    return std::nullopt;
}

}  // namespace wl
