/*
 * Turns collider components into bodies of the PhysicsScene. Each collider type describes itself
 * through shape(), and createBody adds scale, layer and the settings of a rigid body. The first
 * enable creates the body and later ones only switch it on again; disabling switches it off but
 * keeps it. The body is removed when the collider is destroyed or rebuilt.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsScene.h"

namespace wl {

WL_REGISTER_COMPONENT(BoxCollider);
WL_REGISTER_COMPONENT(SphereCollider);
WL_REGISTER_COMPONENT(CapsuleCollider);

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

std::uint32_t Collider::createBody() {
    BodyDesc desc;
    desc.shape = shape();
    desc.scale = transform().lossyScale();
    desc.trigger = isTrigger;
    desc.layer = gameObject().layer();
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (rb) rb->dropPointBody();
    // Of several colliders on one object, only the one GetComponent finds takes the rigid body's
    // motion and mass, so a single body drives the transform.
    if (rb && rb->enabled() && GetComponent<Collider>() == this) {
        desc.motion = rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
        desc.mass = rb->mass;
        desc.useGravity = rb->useGravity;
        desc.drag = rb->drag;
        desc.angularDrag = rb->angularDrag;
    } else if (attachedRigidbody()) {
        desc.motion = Motion::Kinematic;  // rides along with a parent's rigid body
    }
    return PhysicsScene::get().addBody(*this, desc);
}

void Collider::OnEnable() {
    if (body_)
        PhysicsScene::get().enableBody(*this, true);
    else
        body_ = createBody();
}

void Collider::OnDisable() {
    if (body_) PhysicsScene::get().enableBody(*this, false);
}

Collider::~Collider() {
    if (body_) PhysicsScene::get().removeBody(body_);
}

// Disabling first tells the exits of current touches while the body still has its record;
// removeBody would drop those pairs silently. An inactive collider stays at id 0 and gets a body
// at its next OnEnable.
void Collider::rebuildBody() {
    if (!body_) return;
    PhysicsScene::get().enableBody(*this, false);
    PhysicsScene::get().removeBody(body_);
    body_ = 0;
    if (isActiveAndEnabled()) body_ = createBody();
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ShapeDesc SphereCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ShapeDesc Collider::capsule(Vec3 center, float radius, float height, int direction) {
    ShapeDesc s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ShapeDesc CapsuleCollider::shape() const { return capsule(center, radius, height, direction); }

}  // namespace wl
