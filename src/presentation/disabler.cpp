/*
 * Deactivates the one object it refers to, once, at start.
 */
#include "presentation/disabler.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(disabler);

void disabler::Start() { FadeModes4Onboarding->SetActive(false); }

}  // namespace wl
