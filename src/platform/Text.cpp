/*
 * Registers Text as a component type under the engine's component registry.
 */
#include "platform/Text.h"

#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Text);

}  // namespace wl
