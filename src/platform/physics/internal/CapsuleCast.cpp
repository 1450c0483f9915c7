#include "platform/physics/internal/CapsuleCast.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/internal/ShapeGeometry.h"

namespace wl {
namespace {

std::optional<float> earlier(std::optional<float> a, std::optional<float> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The t in [0, 1] where the circle equation |w + t d|^2 = r^2 is first met, for a start outside
// it (c = |w|^2 - r^2 > 0, b = w.d, a = |d|^2), in the form that keeps its precision near t = 0.
std::optional<float> firstRoot(float a, float b, float c) {
    if (b >= 0 || a <= 0) return std::nullopt;  // moving along or away
    float discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    float t = c / (std::sqrt(discriminant) - b);
    if (t > 1) return std::nullopt;
    return std::max(t, 0.0f);
}

std::optional<float> entersSphere(const btVector3& p, const btVector3& d, const btVector3& centre, float r) {
    btVector3 w = p - centre;
    return firstRoot(d.length2(), w.dot(d), w.length2() - r * r);
}

// The box [-half, half] rounded by `r`: one of its edges, along `axis` at the corner's other two
// coordinates, is a cylinder ending in the corners' spheres.
std::optional<float> entersEdge(const btVector3& p, const btVector3& d, const btVector3& half, const btVector3& corner,
                                int axis, float r) {
    int u = (axis + 1) % 3;
    int v = (axis + 2) % 3;
    float wu = p[u] - corner[u];
    float wv = p[v] - corner[v];
    std::optional<float> side = firstRoot(d[u] * d[u] + d[v] * d[v], wu * d[u] + wv * d[v], wu * wu + wv * wv - r * r);
    if (side && std::abs(p[axis] + *side * d[axis]) > half[axis]) side.reset();
    btVector3 end = corner;
    end[axis] = half[axis];
    std::optional<float> first = earlier(side, entersSphere(p, d, end, r));
    end[axis] = -half[axis];
    return earlier(first, entersSphere(p, d, end, r));
}

// When `p + t d` (t in [0, 1]) first comes within `r` of the box [-half, half], for a `p` farther.
// Where it enters the box grown by `r` tells the feature it meets (Ericson, Real-Time Collision
// Detection, 5.5.7): within one face's span it is that face; otherwise the edges of that corner.
std::optional<float> entersRoundedBox(const btVector3& p, const btVector3& d, const btVector3& half, float r) {
    float enter = 0;
    float exit = 1;
    for (int i = 0; i < 3; ++i) {
        float grown = half[i] + r;
        if (d[i] == 0) {
            if (std::abs(p[i]) > grown) return std::nullopt;
            continue;
        }
        float t1 = (-grown - p[i]) / d[i];
        float t2 = (grown - p[i]) / d[i];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
        if (enter > exit) return std::nullopt;
    }
    btVector3 q = p + d * enter;
    btVector3 corner;
    int outside = 0;
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        corner[i] = q[i] < 0 ? -half[i] : half[i];
        if (std::abs(q[i]) > half[i]) ++outside;
        else inside = i;
    }
    if (outside <= 1) return enter;
    if (outside == 2) return entersEdge(p, d, half, corner, inside, r);
    std::optional<float> first;
    for (int axis = 0; axis < 3; ++axis) first = earlier(first, entersEdge(p, d, half, corner, axis, r));
    return first;
}

// From the box [-half, half] towards `p`; from within, out through the nearest face.
btVector3 awayFromBox(const btVector3& p, const btVector3& half) {
    btVector3 away = p - closestInBox(p, half);
    if (away.length2() > 0) return away.normalized();
    int nearest = 0;
    for (int i = 1; i < 3; ++i) {
        if (half[i] - std::abs(p[i]) < half[nearest] - std::abs(p[nearest])) nearest = i;
    }
    btVector3 normal(0, 0, 0);
    normal[nearest] = p[nearest] < 0 ? -1 : 1;
    return normal;
}

struct BoxContact {
    float fraction = 0;  // of the motion, where the capsule first touches the box
    btVector3 normal;    // unit, from the box towards the capsule
    btVector3 point;     // on the box's surface
};

// Where a capsule standing upright (its axis along the world's y, `halfHeight` of segment either
// side of its centre, `radius` round it) moving by `delta` from `centre` first touches an upright
// box (`frame`'s y is the world's) as Bullet sees it: the core box `coreHalf` rounded by `margin`.
// Nothing while it moves along or away from what it already touches.
std::optional<BoxContact> capsuleMeetsBox(const btVector3& centre, const btVector3& delta, float halfHeight,
                                          float radius, const btTransform& frame, const btVector3& coreHalf,
                                          float margin) {
    // In the box's frame the capsule's segment runs along y, so the capsule meets the box when its
    // centre meets the core box stretched by the segment and rounded by both radii.
    btVector3 p = frame.invXform(centre);
    btVector3 d = delta * frame.getBasis();  // the basis transposed, turned back
    btVector3 half = coreHalf + btVector3(0, halfHeight, 0);
    float reach = radius + margin;
    float fraction = 0;
    if ((p - closestInBox(p, half)).length() > reach) {
        std::optional<float> enters = entersRoundedBox(p, d, half, reach);
        if (!enters) return std::nullopt;
        fraction = *enters;
    }
    btVector3 at = p + d * fraction;
    btVector3 normal = awayFromBox(at, half);
    // Touching already: only a move into the box stops (as with Bullet's first GJK step).
    if (-d.dot(normal) <= SIMD_EPSILON) return std::nullopt;
    return BoxContact{fraction, frame.getBasis() * normal, frame(closestInBox(at, coreHalf) + normal * margin)};
}

// Every object of the broad phase whose bounds meet a box.
class Collect : public btBroadphaseAabbCallback {
public:
    explicit Collect(std::vector<btCollisionObject*>& found) : found_(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found_.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<btCollisionObject*>& found_;
};

}  // namespace

CapsuleCaster::CapsuleCaster(btCollisionWorld& world, const btCapsuleShape& capsule, const btTransform& start,
                             const btVector3& below, const btVector3& above)
    : world_(world), capsule_(capsule) {
    btVector3 min, max;
    capsule.getAabb(start, min, max);
    Collect collect(near_);
    world.getBroadphase()->aabbTest(min - below, max + above, collect);
}

void CapsuleCaster::cast(const btTransform& from, const btTransform& to,
                         btCollisionWorld::ConvexResultCallback& result) const {
    if (capsule_.getUpAxis() != 1 || !standsUpright(from.getBasis()) || !(from.getBasis() == to.getBasis())) {
        world_.convexSweepTest(&capsule_, from, to, result);
        return;
    }
    btVector3 min, max, toMin, toMax;
    capsule_.getAabb(from, min, max);
    capsule_.getAabb(to, toMin, toMax);
    min.setMin(toMin);
    max.setMax(toMax);
    btVector3 delta = to.getOrigin() - from.getOrigin();
    for (btCollisionObject* object : near_) {
        if (result.m_closestHitFraction == 0) return;
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax) || !result.needsCollision(proxy)) {
            continue;
        }
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& frame = object->getWorldTransform();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !standsUpright(frame.getBasis())) {
            btCollisionWorld::objectQuerySingle(&capsule_, from, to, object, shape, frame, result, 0);
            continue;
        }
        const auto& box = static_cast<const btBoxShape&>(*shape);
        std::optional<BoxContact> contact =
            capsuleMeetsBox(from.getOrigin(), delta, capsule_.getHalfHeight(), capsule_.getRadius(), frame,
                            box.getHalfExtentsWithoutMargin(), box.getMargin());
        if (contact && contact->fraction < result.m_closestHitFraction) {
            btCollisionWorld::LocalConvexResult hit(object, nullptr, contact->normal, contact->point, contact->fraction);
            result.addSingleResult(hit, true);
        }
    }
}

}  // namespace wl
