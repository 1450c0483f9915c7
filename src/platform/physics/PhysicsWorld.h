#pragma once
// The physics world: colliders, rigid bodies, triggers and character capsules, addressed by ids.
// It knows nothing of scene objects; the collider, rigid-body and character-controller components
// drive it. Units are metres, seconds and kilograms; rotations are quaternions.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace wl {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in its body's local frame, before the body's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;
    Vec3 size{1, 1, 1};   // box: full size
    float radius = 0.5f;  // sphere and capsule
    float height = 2;     // capsule: total height, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
};

// Where a body's pivot is; its collider sits at `center` in this frame.
struct Pose {
    Vec3 position;
    Quat rotation;
};

enum class Motion { Static, Kinematic, Dynamic };

struct BodyDesc {
    ShapeDesc shape;
    // Multiplies the shape: box size per axis; a sphere's radius by the largest axis; a capsule's
    // height by its own axis and its radius by the larger of the two cross axes.
    Vec3 scale{1, 1, 1};
    bool trigger = false;  // reports touches, never pushes
    bool meetsNothing = false;  // moves under gravity and forces, touched by nothing, hit by no query
    int layer = 0;         // 0..31
    Motion motion = Motion::Static;
    // Dynamic bodies only.
    float mass = 1;
    bool useGravity = true;
    bool freezePosition[3]{};
    bool freezeRotation[3]{};
    float drag = 0;  // each step the velocity is divided by (1 + drag * dt)
    float angularDrag = 0.05f;
};

using BodyId = std::uint32_t;  // 0 is never a valid id; ids are not reused

enum class ForceMode {
    Force,          // newtons, acting over the next step
    Impulse,        // newton-seconds, at once
    Acceleration,   // like Force, but the same for any mass
    VelocityChange  // like Impulse, but the same for any mass
};

// One pair starting or stopping to touch. When both are triggers, `trigger` is the older one.
struct TriggerEvent {
    BodyId trigger = 0;
    BodyId other = 0;
    bool enter = false;
    friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

struct RayHit {
    BodyId body = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

struct ControllerHit {
    BodyId other = 0;
    Vec3 point;
    Vec3 normal;         // away from the other collider, towards the character
    Vec3 moveDirection;  // the direction of the move, normalised
    float moveLength = 0;  // how far the character had travelled in this move when it hit
};

struct MoveResult {
    Vec3 position;          // the character's new pivot position
    bool grounded = false;  // touched something below
    bool sides = false;
    bool above = false;
    std::vector<ControllerHit> hits;  // one per collider touched, in the order they were met
};

// Calls naming an id that is not (or no longer) in the world log an error and do nothing;
// queries on such an id return zero values.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    // A moved-from world may only be destroyed or assigned to.
    PhysicsWorld(PhysicsWorld&&) noexcept;
    PhysicsWorld& operator=(PhysicsWorld&&) noexcept;

    BodyId add(const BodyDesc& desc, const Pose& pose);
    // Pairs the body was touching raise their exit at the next step.
    void remove(BodyId id);
    // A disabled body takes no part in steps and queries; its pairs raise exit at the next step.
    void setEnabled(BodyId id, bool enabled);
    bool enabled(BodyId id) const;

    // Teleports any body; the velocity of a dynamic body is kept.
    void setPose(BodyId id, const Pose& pose);
    Pose pose(BodyId id) const;

    // Setting velocities acts on dynamic bodies only, and frozen axes stay 0. A kinematic body or a
    // character reads as the velocity of how it was moved before the last step.
    Vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec3 velocity);
    Vec3 angularVelocity(BodyId id) const;  // radians per second
    void setAngularVelocity(BodyId id, Vec3 velocity);
    // Locks or frees the position and rotation axes of a dynamic body; a newly locked axis also
    // loses its velocity, so the body stops dead along it. Other bodies ignore it.
    void setFreeze(BodyId id, const bool position[3], const bool rotation[3]);

    // Forces act on dynamic bodies only, through their centre of mass.
    void addForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre` with `force` falling off linearly to zero at `radius` (measured to
    // the body's centre of mass). `upwardsModifier` lowers the centre for the direction, lifting.
    void addExplosionForce(BodyId id, float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void setGravity(Vec3 gravity);
    Vec3 gravity() const;  // (0, -9.81, 0) until set

    // Whether colliders on layers a and b meet (pairs, triggers and character sweeps). All do at first.
    void setLayerCollides(int a, int b, bool collides);
    bool layerCollides(int a, int b) const;

    // One fixed step of `dt` seconds, then the trigger events of that step.
    void step(float dt);
    // Events of the last step: exits first, then enters, each ordered by (trigger, other).
    const std::vector<TriggerEvent>& triggerEvents() const;

    // The closest collider along the ray; the direction need not be normalised.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask = ~0u,
                                  bool hitTriggers = false) const;
    // Bodies whose colliders touch the sphere, ordered by id.
    std::vector<BodyId> overlapSphere(Vec3 centre, float radius, std::uint32_t layerMask = ~0u,
                                      bool hitTriggers = false) const;

    // A capsule along y that moves only through moveCharacter: it collides, slides along walls,
    // climbs steps up to `stepOffset` and slopes up to `slopeLimitDegrees`, and keeps about half
    // `skinWidth` away from what it touches. It never falls by itself; the game moves it down.
    // Other bodies see it as a kinematic collider, so it enters triggers.
    BodyId addCharacter(float radius, float height, Vec3 center, int layer, const Pose& pose, float stepOffset = 0.3f,
                        float slopeLimitDegrees = 45, float skinWidth = 0.08f);
    MoveResult moveCharacter(BodyId id, Vec3 motion);

    // World-space triangles of every enabled static, non-trigger collider, wound counter-clockwise
    // seen from outside: 12 per box; spheres and capsules as coarse closed meshes. Appends.
    void staticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wl
