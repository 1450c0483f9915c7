/*
 * Registers Light as a component type under the engine's component registry.
 */
#include "platform/Light.h"

#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Light);

}  // namespace wl
