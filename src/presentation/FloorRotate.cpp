#include "presentation/FloorRotate.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace wl {

WL_REGISTER_COMPONENT(FloorRotate);

// Turning through its own position leaves the position where it is.
void FloorRotate::Update() {
    Transform& t = transform();
    t.setRotation(Quat::angleAxis(Speed * Time::deltaTime(), t.up()) * t.rotation());
}

}  // namespace wl
