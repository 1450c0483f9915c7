#pragma once
// The vehicle kit's drivable car: a rigid body pushed by throttle and turned by steering, read
// from its driving controls while their canvas is enabled. Its collider is tagged "Car" by content.
#include "platform/core/Engine.h"

namespace wl {

class DrivingControls;

class CarController final : public Component {
    WL_COMPONENT(CarController)
public:
    Ref<DrivingControls> controls;
    float motorForce = 4000;   // newtons at full throttle
    float brakeForce = 6000;
    float maxSpeed = 15;       // units per second
    float turnRate = 70;       // degrees per second at full steering and speed

    template <class V>
    void visit(V& v) {
        FIELD(controls);
        FIELD(motorForce);
        FIELD(brakeForce);
        FIELD(maxSpeed);
        FIELD(turnRate);
    }

    void FixedUpdate() override;
    float speed() const;
};

// The car's on-screen driving controls: throttle, brake and steering, held by the buttons bound
// to them or by the joystick axes while its canvas is enabled.
class DrivingControls final : public Component {
    WL_COMPONENT(DrivingControls)
public:
    float throttle = 0;  // -1 reverse .. 1 forward
    float steering = 0;  // -1 left .. 1 right
    bool braking = false;

    template <class M>
    static void methods(M& m) {
        METHOD(Accelerate);
        METHOD(Reverse);
        METHOD(Brake);
        METHOD(SteerLeft);
        METHOD(SteerRight);
        METHOD(Release);
    }
    void Accelerate() { throttle = 1; braking = false; }
    void Reverse() { throttle = -1; braking = false; }
    void Brake() { throttle = 0; braking = true; }
    void SteerLeft() { steering = -1; }
    void SteerRight() { steering = 1; }
    void Release() { throttle = steering = 0; braking = false; }

    // Whether the driver can use them: its object active and the canvas above it enabled.
    bool shown() const;
    float throttleInput() const;
    float steeringInput() const;
};

}  // namespace wl
