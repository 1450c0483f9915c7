#pragma once
// How scripted play drives the car: it holds the driving controls' throttle and steering, as a
// thumb on them would, turning the car towards a target at a moderate speed until the car's
// body touches the target.
#include "app/Steering.h"
#include "platform/kits/CarController.h"

namespace wl::app {

// The car whose driving controls are on the screen, or null.
CarController* drivenCar();

class Driving final : public Guide {
public:
    Driving(CarController& car, GameObject& target);
    bool steer() override;
    void release() override;
    // From the car's body to the target, on the ground plane.
    float remaining() const override;

private:
    CarController& car_;
    GameObject& target_;
    bool backing_ = false;
};

}  // namespace wl::app
