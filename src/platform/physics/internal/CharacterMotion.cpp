#include "platform/physics/internal/CharacterMotion.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/CapsuleCast.h"
#include "platform/physics/internal/FilteredQueries.h"

namespace wl {
namespace {

constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-5f;
// A hit whose normal leans less than this off the horizontal touches the capsule's side.
constexpr float kSideNormalY = 0.05f;
// The probe that tells a ledge's corner (stand on it) from a steep slope (do not climb it); deep
// enough to meet slopes up to about 87 degrees.
constexpr float kSurfaceProbeInset = 0.02f;
constexpr float kSurfaceProbeHeight = 0.05f;
constexpr float kSurfaceProbeDepth = 0.5f;
// How much nearer than half a skin a capsule may rest on the ground and still count as resting
// there (the sweeps' own rounding).
constexpr float kRestTolerance = 1e-4f;
// A box whose up axis leans less than this (cosine) stands upright: its side faces are vertical.
constexpr float kUprightCosine = 0.9999f;

const btVector3 kUp(0, 1, 0);

struct SweepHit {
    const PhysicsBody* other = nullptr;
    btVector3 point;
    btVector3 normal;  // unit, towards the capsule
    float distance = 0;
};

// Closest collider a capsule sweep runs into, among those `accepts` lets through.
template <class Accepts>
class CapsuleSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    CapsuleSweep(const btVector3& from, const btVector3& to, Accepts accepts)
        : ClosestConvexResultCallback(from, to), accepts_(accepts), direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts_(bodyOf(proxy)); }

    // A sweep that starts touching a surface it moves along or away from must not stop there.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction_) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    Accepts accepts_;
    btVector3 direction_;
};

// One try at the move, with the capsule lifted by the step offset (or not) while it goes sideways.
struct Attempt {
    btTransform collider;
    int sidewaysHits = 0;
    std::optional<SweepHit> firstSidewaysHit;
    bool closerThanSkin = false;  // it ended nearer the ground below than half a skin
    float travelled = 0;
    std::optional<SweepHit> landing;
    MoveResult result;
};

// A move is: rise by the lift (and the upward part of the motion), slide sideways, come down by the
// lift (and the downward part). Lifted, it steps over what is lower than the step offset; when that
// goes wrong (a step too high, a slope too steep, an overhang) the move is tried on the ground.
class CharacterMover {
public:
    CharacterMover(btCollisionWorld& world, const LayerMatrix& layers, const PhysicsBody& character,
                   const Vec3& motion)
        : world_(world),
          layers_(layers),
          character_(character),
          settings_(character.controller),
          shape_(static_cast<const btCapsuleShape&>(*character.collisionShape)),
          motion_(toBullet(motion)),
          caster_(world, shape_, character.object->getWorldTransform(), reach(false), reach(true)) {}

    CharacterMove move() const {
        btTransform start = character_.object->getWorldTransform();
        btVector3 sideways(motion_.x(), 0, motion_.z());
        if (settings_.stepOffset <= 0 || sideways.length() < kMinMove) return finish(attempt(start, 0));

        // The ground try first: where the lifted try could not end elsewhere, it is not made.
        Attempt flat = attempt(start, 0);
        if (liftCannotGoFurther(flat, start)) return finish(std::move(flat));
        return better(attempt(start, settings_.stepOffset), std::move(flat), start);
    }

private:
    bool stepsWell(const Attempt& lifted, const btTransform& start) const {
        return landsWithinStep(lifted, start) && !landsOnSteepSurface(lifted);
    }

    // The lifted try where it steps well and gets further sideways, else the ground try.
    CharacterMove better(Attempt&& lifted, Attempt&& flat, const btTransform& start) const {
        bool stepped = stepsWell(lifted, start);
        if (stepped && lifted.sidewaysHits == 0) return finish(std::move(lifted));
        if (!stepped || sidewaysProgress(flat, start) + kMinMove >= sidewaysProgress(lifted, start)) {
            return finish(std::move(flat));
        }
        return finish(std::move(lifted));
    }

    // A move that does not rise need not be lifted when its ground try
    // - met nothing and ended no nearer the ground than half a skin: lifted, it would rise, pass
    //   the same way and come down to the same place;
    // - met one upright face of an upright box, tall enough to stand beside both tries, and slid
    //   on freely: lifted, it meets that face at the same place and slides the same, so it cannot
    //   get further.
    bool liftCannotGoFurther(const Attempt& flat, const btTransform& start) const {
        if (motion_.y() > 0) return false;
        if (flat.sidewaysHits == 0) return !flat.closerThanSkin;
        if (flat.sidewaysHits != 1) return false;
        const SweepHit& hit = *flat.firstSidewaysHit;
        const PhysicsBody& wall = *hit.other;
        if (wall.shape.kind != ShapeKind::Box || std::abs(hit.normal.y()) >= kSideNormalY) return false;
        const btTransform& frame = wall.object->getWorldTransform();
        if (frame.getBasis().getColumn(1).y() < kUprightCosine) return false;
        btVector3 min, max;
        wall.collisionShape->getAabb(frame, min, max);
        float middle = start.getOrigin().y();
        return min.y() <= middle && max.y() >= middle + settings_.stepOffset;
    }

    // What stops the capsule: solid colliders on layers that meet its own, other than itself.
    auto blocker() const {
        return [this](const PhysicsBody& other) {
            return &other != &character_ && !other.trigger && !other.meetsNothing &&
                   layers_.collides(character_.layer, other.layer);
        };
    }

    Attempt attempt(const btTransform& start, float lift) const {
        Attempt a;
        a.collider = start;
        float vertical = motion_.y();
        float upwards = lift + std::max(vertical, 0.0f);
        // The lift is our own manoeuvre: what it bumps into counts only if the move itself rises.
        float risen = upwards > 0 ? advance(a, kUp, upwards, vertical > 0).first : 0;
        slide(a, btVector3(motion_.x(), 0, motion_.z()));
        // A move that does not rise always feels for the ground within the skin.
        float downwards = std::max(0.0f, risen - vertical);
        if (downwards > 0 || vertical <= 0) a.landing = advance(a, -kUp, downwards).second;
        if (a.landing) {
            float approach = std::max(a.landing->normal.y(), 1e-6f);
            a.closerThanSkin = a.landing->distance < 0.5f * settings_.skinWidth / approach - kRestTolerance;
        }
        return a;
    }

    void slide(Attempt& a, btVector3 remaining) const {
        std::optional<btVector3> previousPlane;
        for (int i = 0; i < kMaxSlides; ++i) {
            float length = remaining.length();
            if (length < kMinMove) return;
            btVector3 direction = remaining / length;
            auto [travelled, hit] = advance(a, direction, length);
            if (!hit) return;
            if (a.sidewaysHits++ == 0) a.firstSidewaysHit = hit;
            btVector3 rest = direction * (length - travelled);
            btVector3 plane = slidePlane(hit->normal);
            remaining = alongPlanes(rest, plane, previousPlane);
            previousPlane = plane;
        }
    }

    // The rest of a move slides along the plane it met. Where that slide would run back into the
    // plane met before (a corner), it follows the crease of the two instead; between two walls
    // the crease is upright, so a sideways move stops there rather than bouncing from wall to
    // wall until its slides run out.
    static btVector3 alongPlanes(const btVector3& rest, const btVector3& plane,
                                 const std::optional<btVector3>& previousPlane) {
        btVector3 along = rest - plane * rest.dot(plane);
        if (!previousPlane || along.dot(*previousPlane) >= 0) return along;
        btVector3 crease = plane.cross(*previousPlane);
        if (crease.length2() < 1e-8f) return along;
        crease.normalize();
        return crease * rest.dot(crease);
    }

    // Walkable ground is slid along, even upwards; anything steeper is a wall it cannot climb.
    btVector3 slidePlane(const btVector3& normal) const {
        if (normal.y() >= settings_.minWalkableNormalY) return normal;
        btVector3 wall(normal.x(), 0, normal.z());
        return wall.length2() > 1e-6f ? wall.normalized() : normal;
    }

    // Sweeps a skin width further than asked, so that what it touches is reported, and stops half a
    // skin short of it (measured along its normal).
    std::pair<float, std::optional<SweepHit>> advance(Attempt& a, const btVector3& direction, float length,
                                                      bool reportHit = true) const {
        std::optional<SweepHit> hit = sweep(a.collider, direction * (length + settings_.skinWidth));
        float travelled = length;
        if (hit) {
            float approach = std::max(-direction.dot(hit->normal), 1e-6f);
            travelled = std::clamp(hit->distance - 0.5f * settings_.skinWidth / approach, 0.0f, length);
        }
        a.collider.getOrigin() += direction * travelled;
        a.travelled += travelled;
        if (hit && reportHit) record(a, *hit);
        return {travelled, hit};
    }

    std::optional<SweepHit> sweep(const btTransform& from, const btVector3& delta) const {
        btTransform to = from;
        to.getOrigin() += delta;
        CapsuleSweep callback(from.getOrigin(), to.getOrigin(), blocker());
        caster_.cast(from, to, callback);
        if (!callback.hasHit()) return std::nullopt;
        return SweepHit{&bodyOf(callback.m_hitCollisionObject), callback.m_hitPointWorld,
                        callback.m_hitNormalWorld.normalized(), callback.m_closestHitFraction * delta.length()};
    }

    void record(Attempt& a, const SweepHit& hit) const {
        float up = hit.normal.y();
        if (up > kSideNormalY) a.result.grounded = true;
        else if (up < -kSideNormalY) a.result.above = true;
        else a.result.sides = true;
        auto& hits = a.result.hits;
        BodyId other = hit.other->id;
        if (std::any_of(hits.begin(), hits.end(), [other](const ControllerHit& h) { return h.other == other; })) {
            return;
        }
        hits.push_back({other, fromBullet(hit.point), fromBullet(hit.normal), fromBullet(motion_).normalized(),
                        a.travelled});
    }

    // A step is something the capsule stands on after rising at most the step offset from where it was.
    bool landsWithinStep(const Attempt& a, const btTransform& start) const {
        if (!a.landing) return true;
        float halfHeight = std::max(0.5f * character_.shape.height, character_.shape.radius);
        float startBottom = start.getOrigin().y() - halfHeight;
        return a.landing->point.y() - startBottom <= settings_.stepOffset + kMinMove;
    }

    // Landing with a tilted normal is fine on a ledge's corner but not on a slope past the limit.
    // A ray down just beside the contact, towards the capsule's axis, tells them apart: beside a
    // corner it falls to the ground below (or into nothing), beside a slope it meets the slope.
    bool landsOnSteepSurface(const Attempt& a) const {
        if (!a.landing || a.landing->normal.y() >= settings_.minWalkableNormalY) return false;
        btVector3 inwards = a.collider.getOrigin() - a.landing->point;
        inwards.setY(0);
        inwards = inwards.length2() > 1e-8f ? inwards.normalized() : btVector3(0, 0, 0);
        btVector3 from = a.landing->point + inwards * kSurfaceProbeInset + kUp * kSurfaceProbeHeight;
        btVector3 to = from - kUp * (kSurfaceProbeHeight + kSurfaceProbeDepth);
        FilteredClosestRay ray(from, to, blocker());
        world_.rayTest(from, to, ray);
        return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() < settings_.minWalkableNormalY;
    }

    static float sidewaysProgress(const Attempt& a, const btTransform& start) {
        btVector3 d = a.collider.getOrigin() - start.getOrigin();
        d.setY(0);
        return d.length();
    }

    static CharacterMove finish(Attempt&& a) { return {a.collider, std::move(a.result)}; }

    // How far beyond the capsule where it starts the sweeps of the move can reach, downwards or
    // upwards along each axis: they rise by at most the lift and the upward motion, slide (in any
    // direction) at most the sideways motion's length and come down to at most the downward motion
    // below where they slid, each reaching a skin further.
    btVector3 reach(bool upwards) const {
        constexpr float kRounding = 0.01f;
        float sideways = btVector3(motion_.x(), 0, motion_.z()).length();
        float around = sideways + settings_.skinWidth + kRounding;
        float vertical = upwards ? settings_.stepOffset + std::max(motion_.y(), 0.0f) : std::max(-motion_.y(), 0.0f);
        return {around, around + vertical, around};
    }

    btCollisionWorld& world_;
    const LayerMatrix& layers_;
    const PhysicsBody& character_;
    CharacterSettings settings_;
    const btCapsuleShape& shape_;  // every character is an upright capsule
    btVector3 motion_;
    CapsuleCaster caster_;
};

}  // namespace

CharacterMove sweepCharacter(btCollisionWorld& world, const LayerMatrix& layers, const PhysicsBody& character,
                             const Vec3& motion) {
    return CharacterMover(world, layers, character, motion).move();
}

// Every sweep starts within the motion's length of the capsule, reaches a skin further and rises
// or falls by at most the lift and the motion; the steep-slope probe goes a little deeper.
void characterReach(const PhysicsBody& character, const Vec3& motion, btVector3& min, btVector3& max) {
    character.collisionShape->getAabb(character.object->getWorldTransform(), min, max);
    const CharacterSettings& s = character.controller;
    const float margin = 0.1f;
    float reach = s.stepOffset + toBullet(motion).length() + s.skinWidth + kSurfaceProbeHeight + kSurfaceProbeDepth +
                  kSurfaceProbeInset + margin;
    btVector3 around(reach, reach, reach);
    min -= around;
    max += around;
}

}  // namespace wl
