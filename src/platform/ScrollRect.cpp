/*
 * Registers ScrollRect as a component type under the engine's component registry.
 */
#include "platform/ScrollRect.h"

#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(ScrollRect);

}  // namespace wl
