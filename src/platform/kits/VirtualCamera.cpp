/*
 * After the frame's updates, eases toward an offset from the follow target, then aims from the new
 * position; either target may be empty.
 */
#include "platform/kits/VirtualCamera.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(VirtualCamera);

Vec3 VirtualCamera::desiredPosition() const {
    float yaw = follow->eulerAngles().y;
    return follow->position() + Quat::euler(0, yaw, 0) * followOffset;
}

void VirtualCamera::LateUpdate() {
    if (follow) {
        Vec3 goal = desiredPosition();
        float dt = Time::deltaTime();
        // Exponential approach: frame-rate independent, and damping 0 snaps.
        float keep = damping <= 0 ? 0.0f : std::exp(-dt * 3.0f / damping);
        // With damping 0.2 and a 0.1 s frame, keep is exp(-1.5), leaving about 22% of the gap.
        transform().setPosition(goal + (transform().position() - goal) * keep);
    }
    if (lookAt) transform().LookAt(lookAt->position());
}

}  // namespace wl
