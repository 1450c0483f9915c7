/*
 * Moves a character each frame from its input state: the stick is rotated by the camera's yaw,
 * combined with a fall speed and passed to the character controller, then the facing and animator
 * follow.
 */
#include "platform/kits/ThirdPersonController.h"

#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/core/Registry.h"
#include "platform/kits/ThirdPersonInputState.h"

namespace wl {

WL_REGISTER_COMPONENT(ThirdPersonController);
WL_REGISTER_COMPONENT(ThirdPersonInputState);

float ThirdPersonController::cameraYaw() const {
    if (cameraTransform) return cameraTransform->eulerAngles().y;
    if (Camera* main = Camera::main()) return main->transform().eulerAngles().y;
    return 0;
}

void ThirdPersonController::Update() {
    auto* controller = GetComponent<CharacterController>();
    if (!controller) return;
    float dt = Time::deltaTime();
    Vec2 move = input ? input->move : Vec2{};
    bool running = input && input->run;

    Vec3 wish = Quat::euler(0, cameraYaw(), 0) * Vec3{move.x, 0, move.y};
    // Capped so that a diagonal of (1, 1), length 1.41, is no faster than straight ahead.
    float amount = std::min(1.0f, wish.length());
    Vec3 direction = wish.normalized();
    float speed = amount * (running ? runSpeed : walkSpeed);

    // On the ground the fall speed restarts at -1, so gravity does not build up while standing.
    fallSpeed_ = controller->isGrounded() ? -1.0f : fallSpeed_ + gravity * dt;
    controller->Move(direction * (speed * dt) + Vec3{0, fallSpeed_ * dt, 0});

    if (amount > 0.01f) {
        Quat goal = Quat::lookRotation(direction);
        float angle = Quat::angle(transform().rotation(), goal);
        float step = turnSpeed * dt;
        // At 720 degrees per second and 0.02 s the step is 14.4 degrees, 0.16 of a 90 degree gap.
        // Snapping within a step also avoids dividing by a zero angle.
        transform().setRotation(angle <= step ? goal : Quat::slerp(transform().rotation(), goal, step / angle));
    }
    if (Animator* animator = gameObject().GetComponentInChildren<Animator>()) {
        animator->SetFloat("Speed", speed);
        animator->SetBool("Grounded", controller->isGrounded());
    }
}

}  // namespace wl
