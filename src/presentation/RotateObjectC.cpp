/*
 * Scales the three speeds by the frame time, so the spin does not depend on the frame rate.
 */
#include "presentation/RotateObjectC.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace wl {

WL_REGISTER_COMPONENT(RotateObjectC);

void RotateObjectC::Update() { transform().Rotate(Vec3{rotateX, rotateY, rotateZ} * Time::deltaTime()); }

}  // namespace wl
