/*
 * Passes the player's input on once per frame: movement axes and the run flag to one target, look
 * movement to another.
 */
#include "platform/OnScreenControls.h"

#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/ThirdPersonController.h"
#include "platform/ThirdPersonInputState.h"
#include "platform/TouchControlsAdapter.h"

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
    // Cleared after every update, so one look movement is not delivered twice; without a receiver
    // it is dropped.
    look = {};
}

}  // namespace wl
