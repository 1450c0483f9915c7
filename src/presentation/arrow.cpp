/*
 * Aims again every frame with the world's up; without a target the last orientation stays.
 */
#include "presentation/arrow.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(arrow);

void arrow::Update() {
    if (Transform* aim = target.get()) transform().LookAt(aim->position(), Vec3::up());
}

void arrow::setTarget(Ref<Transform> tgt) { target = tgt; }

}  // namespace wl
