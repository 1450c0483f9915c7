/*
 * Overwrites the world rotation with identity on every LateUpdate, discarding any other turn.
 */
#include "presentation/FreezeRotation.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(FreezeRotation);

void FreezeRotation::LateUpdate() { transform().setRotation(Quat::identity()); }

}  // namespace wl
