/*
 * Moves a capsule character through the physics world and tells its components what it hit. Move
 * passes the transform's pose to the world, lets the world resolve the motion, writes the result
 * back, and then derives velocity and collision flags before any callback runs.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Registry.h"
#include "platform/physics/internal/PhysicsScene.h"

namespace wl {

WL_REGISTER_COMPONENT(CharacterController);

ShapeDesc CharacterController::shape() const { return capsule(center, radius, height, 1); }

std::uint32_t CharacterController::createBody() {
    return PhysicsScene::get().addCharacter(*this, radius, height, stepOffset, slopeLimit, skinWidth);
}

int CharacterController::Move(Vec3 motion) {
    // Without a body or while inactive nothing moves, and the velocity, grounded state and flags
    // of the last move remain.
    if (!body_ || !isActiveAndEnabled()) return CollidedNone;
    PhysicsScene& scene = PhysicsScene::get();
    PhysicsWorld& world = scene.world();
    // The game may have placed the character through its transform since the last move.
    Pose before = PhysicsScene::poseOf(transform());
    world.setPose(body_, before);
    MoveResult result = world.moveCharacter(body_, motion);
    transform().setPosition(result.position);
    scene.noteMoved(body_, PhysicsScene::poseOf(transform()));

    float dt = Time::deltaTime();
    // Uses the distance really covered, not the motion asked for: 0.1 units in 0.02 s give 5 per
    // second. A zero time step gives zero velocity instead of a division by zero.
    velocity_ = dt > 0 ? (result.position - before.position) / dt : Vec3{};
    grounded_ = result.grounded;
    flags_ = (result.sides ? CollidedSides : 0) | (result.above ? CollidedAbove : 0) |
             (result.grounded ? CollidedBelow : 0);

    Ref<CharacterController> self(this);
    std::vector<Ref<Component>> receivers;  // each hit's, in one buffer
    for (const wl::ControllerHit& h : result.hits) {
        Collider* other = scene.colliderOf(h.other);
        if (!other || !self) continue;
        ControllerColliderHit hit{other, this, h.point, h.normal, h.moveDirection, h.moveLength};
        receivers.clear();
        // Callbacks may change the component list, so the loop below runs over a copy and skips
        // references that no longer resolve.
        for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers)
            if (Component* c = r.get())
                Engine::guard(c, "OnControllerColliderHit", [&] { c->OnControllerColliderHit(hit); });
    }
    return flags_;
}

}  // namespace wl
