/*
 * Each frame, copies control values into the character component they serve: joystick axes and the
 * run flag into an input state, the touch drag into a controller.
 */
#include "platform/kits/OnScreenControls.h"

#include "platform/input/Input.h"
#include "platform/core/Registry.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/kits/ThirdPersonInputState.h"
#include "platform/kits/TouchControlsAdapter.h"

namespace wl {

WL_REGISTER_COMPONENT(OnScreenControls);
WL_REGISTER_COMPONENT(TouchControlsAdapter);

void OnScreenControls::Update() {
    if (!output) return;
    output->move = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    output->run = running;
}

// Hidden controls leave their character standing.
void OnScreenControls::OnDisable() {
    if (output) output->move = {};
}

void TouchControlsAdapter::Update() {
    if (receiver) receiver->lookInput = look;
    // Cleared even without a receiver, so a drag is forwarded at most once.
    look = {};
}

}  // namespace wl
