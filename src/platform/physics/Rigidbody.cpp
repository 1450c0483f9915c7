/*
 * Forwards velocity, force and teleport calls to one body in the physics world, looked up afresh
 * on each call: that of the object's collider, or a small ball made on enabling when the object
 * has no collider. With neither, setters and forces do nothing and getters return zero.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"
#include "platform/physics/internal/PhysicsScene.h"

namespace wl {

WL_REGISTER_COMPONENT(Rigidbody);

namespace {
PhysicsWorld& world() { return PhysicsScene::get().world(); }

// Colliders of a rigid body sit at the object's pivot; a body without one is a small ball there.
constexpr float kPointRadius = 0.05f;

void rebuildColliders(GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>()) c->rebuildBody();
}
}  // namespace

Collider* Rigidbody::body() const {
    Collider* c = GetComponent<Collider>();
    // A collider whose id is still 0 counts as none here, so bodyId() falls back to pointBody_.
    return c && c->bodyId() != 0 ? c : nullptr;
}

// The body the calls act on: its collider's, or its own without one.
BodyId Rigidbody::bodyId() const {
    Collider* c = body();
    return c ? c->bodyId() : pointBody_;
}

// Colliders that woke before this component were made static; they become bodies of it now.
void Rigidbody::OnEnable() {
    // The description below carries no freezes, so the record of applied ones starts at None too;
    // a value left from an earlier body would not match the new one.
    appliedConstraints_ = RigidbodyConstraints::None;
    if (GetComponent<Collider>()) return rebuildColliders(gameObject());
    BodyDesc desc;
    desc.shape.kind = ShapeKind::Sphere;
    desc.shape.radius = kPointRadius;
    desc.meetsNothing = true;
    desc.layer = gameObject().layer();
    desc.motion = isKinematic ? Motion::Kinematic : Motion::Dynamic;
    desc.mass = mass;
    desc.useGravity = useGravity;
    desc.drag = drag;
    desc.angularDrag = angularDrag;
    pointBody_ = PhysicsScene::get().addPointBody(*this, desc);
}

void Rigidbody::OnDisable() {
    dropPointBody();
    rebuildColliders(gameObject());
}

Rigidbody::~Rigidbody() { dropPointBody(); }

void Rigidbody::dropPointBody() {
    if (pointBody_) PhysicsScene::get().removeBody(pointBody_);
    // Zero marks the ball as gone: the destructor's call after OnDisable then removes nothing
    // twice, and bodyId() stops returning a dead id.
    pointBody_ = 0;
}

Vec3 Rigidbody::velocity() const {
    BodyId id = bodyId();
    return id ? world().velocity(id) : Vec3{};
}

void Rigidbody::setVelocity(Vec3 v) {
    if (BodyId id = bodyId()) world().setVelocity(id, v);
}

Vec3 Rigidbody::angularVelocity() const {
    BodyId id = bodyId();
    return id ? world().angularVelocity(id) : Vec3{};
}

void Rigidbody::setAngularVelocity(Vec3 v) {
    if (BodyId id = bodyId()) world().setAngularVelocity(id, v);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (BodyId id = bodyId()) world().addForce(id, force, mode);
}

void Rigidbody::AddForce(Vec3 force) { AddForce(force, ForceMode::Force); }

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier) {
    AddExplosionForce(force, centre, radius, upwardsModifier, ForceMode::Force);
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (BodyId id = bodyId()) world().addExplosionForce(id, force, centre, radius, upwardsModifier, mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    // The transform moves first because the body's pose is read back from it; in the reverse order
    // the body would get the old position. Without a body only the object moves.
    transform().setPosition(position);
    if (BodyId id = bodyId()) {
        Pose pose = PhysicsScene::poseOf(transform());
        world().setPose(id, pose);
        PhysicsScene::get().noteMoved(id, pose);
    }
}

}  // namespace wl
