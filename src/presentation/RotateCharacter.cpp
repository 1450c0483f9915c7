/*
 * Scales both speeds by the frame time, so the turn does not depend on the frame rate.
 */
#include "presentation/RotateCharacter.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace wl {

WL_REGISTER_COMPONENT(RotateCharacter);

void RotateCharacter::Update() {
    const float dt = Time::deltaTime();
    transform().Rotate({xSpeed * dt, -ySpeed * dt, 0});
}

}  // namespace wl
