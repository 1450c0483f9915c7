/*
 * Registers Image as a component type under the engine's component registry.
 */
#include "platform/Image.h"

#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Image);

}  // namespace wl
