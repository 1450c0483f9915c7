/*
 * Registers Canvas as a component type under the engine's component registry.
 */
#include "platform/Canvas.h"

#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Canvas);

}  // namespace wl
