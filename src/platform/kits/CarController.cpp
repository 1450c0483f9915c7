/*
 * Drives a rigid body from a set of driving controls at each fixed step: throttle or brake becomes
 * a force along the car's forward axis, and steering sets its yaw rate. Without a body or usable
 * controls the step applies nothing and the car coasts.
 */
#include "platform/kits/CarController.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/input/Input.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace wl {

WL_REGISTER_COMPONENT(CarController);
WL_REGISTER_COMPONENT(DrivingControls);

bool DrivingControls::shown() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return !canvas || canvas->enabled();
}

float DrivingControls::throttleInput() const {
    float axis = Input::GetAxis("Vertical");
    // The larger magnitude wins and a tie goes to the buttons: axis 0.4 against throttle -1 gives
    // -1.
    return std::abs(axis) > std::abs(throttle) ? axis : throttle;
}

float DrivingControls::steeringInput() const {
    float axis = Input::GetAxis("Horizontal");
    return std::abs(axis) > std::abs(steering) ? axis : steering;
}

float CarController::speed() const {
    auto* rb = GetComponent<Rigidbody>();
    return rb ? rb->velocity().dot(transform().forward()) : 0.0f;
}

void CarController::FixedUpdate() {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb || !controls || !controls->shown()) return;
    Vec3 forward = transform().forward();
    float forwardSpeed = speed();
    float throttle = controls->throttleInput();
    if (controls->braking) {
        // The brake fades with speed: with the defaults it is -6000 at speed 15 and -3000 at 7.5.
        // The floor of 1 avoids dividing by zero.
        rb->AddForce(forward * (-forwardSpeed * brakeForce / std::max(1.0f, maxSpeed)));
    } else if (std::abs(forwardSpeed) < maxSpeed || throttle * forwardSpeed < 0) {
        // At or above maxSpeed, only throttle against the motion still pushes.
        rb->AddForce(forward * (throttle * motorForce));
    }
    // Steering turns the car in proportion to how fast it rolls, backwards the other way.
    float roll = clampf(forwardSpeed / 5.0f, -1, 1);
    // At speed 2.5 roll is 0.5, so full steering turns 35 degrees per second by default.
    float yawRate = controls->steeringInput() * turnRate * roll * kDegToRad;
    Vec3 spin = rb->angularVelocity();
    rb->setAngularVelocity({spin.x, yawRate, spin.z});
}

}  // namespace wl
