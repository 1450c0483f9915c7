#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"
#include "platform/physics/internal/PhysicsScene.h"

namespace wl {

WL_REGISTER_COMPONENT(Rigidbody);

namespace {
PhysicsWorld& world() { return PhysicsScene::get().world(); }

// The body the calls act on; a rigid body without a live collider has none and ignores them.
BodyId bodyOf(const Rigidbody& rb) {
    Collider* c = rb.body();
    return c ? c->bodyId() : 0;
}

void rebuildColliders(GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>()) c->rebuildBody();
}
}  // namespace

Collider* Rigidbody::body() const {
    Collider* c = GetComponent<Collider>();
    return c && c->bodyId() != 0 ? c : nullptr;
}

// Colliders that woke before this component were made static; they become bodies of it now.
void Rigidbody::OnEnable() {
    appliedConstraints_ = RigidbodyConstraints::None;
    rebuildColliders(gameObject());
}

void Rigidbody::OnDisable() { rebuildColliders(gameObject()); }

Vec3 Rigidbody::velocity() const {
    BodyId id = bodyOf(*this);
    return id ? world().velocity(id) : Vec3{};
}

void Rigidbody::setVelocity(Vec3 v) {
    if (BodyId id = bodyOf(*this)) world().setVelocity(id, v);
}

Vec3 Rigidbody::angularVelocity() const {
    BodyId id = bodyOf(*this);
    return id ? world().angularVelocity(id) : Vec3{};
}

void Rigidbody::setAngularVelocity(Vec3 v) {
    if (BodyId id = bodyOf(*this)) world().setAngularVelocity(id, v);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (BodyId id = bodyOf(*this)) world().addForce(id, force, mode);
}

void Rigidbody::AddForce(Vec3 force) { AddForce(force, ForceMode::Force); }

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier) {
    AddExplosionForce(force, centre, radius, upwardsModifier, ForceMode::Force);
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (BodyId id = bodyOf(*this)) world().addExplosionForce(id, force, centre, radius, upwardsModifier, mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    transform().setPosition(position);
    if (BodyId id = bodyOf(*this)) {
        Pose pose = PhysicsScene::poseOf(transform());
        world().setPose(id, pose);
        PhysicsScene::get().noteMoved(id, pose);
    }
}

}  // namespace wl
