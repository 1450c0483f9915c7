#pragma once
// The third-person input kit's input receiver: moves its character through the character
// controller at walk or run speed, relative to the camera's heading, with gravity, turns it to
// face its way and sets the animation parameters "Speed" (units per second) and "Grounded".
#include "platform/core/Engine.h"

namespace wl {

class CharacterController;
class ThirdPersonInputState;

class ThirdPersonController final : public Component {
    WL_COMPONENT(ThirdPersonController)
public:
    Ref<ThirdPersonInputState> input;  // this character's input state
    Ref<Transform> cameraTransform;    // headings are relative to it; the main camera when empty
    float walkSpeed = 2;
    float runSpeed = 5;
    float turnSpeed = 720;  // degrees per second
    float gravity = -20;
    Vec2 lookInput;         // forwarded by the touch-controls adapter; read by camera rigs

    template <class V>
    void visit(V& v) {
        FIELD(input);
        FIELD(cameraTransform);
        FIELD(walkSpeed);
        FIELD(runSpeed);
        FIELD(turnSpeed);
        FIELD(gravity);
    }

    void Update() override;
    // The heading, in degrees, that "forward" on the joystick means for this character now.
    float cameraYaw() const;

private:
    float fallSpeed_ = 0;
};

}  // namespace wl
