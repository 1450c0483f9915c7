/*
 * Registers the Canvas component type; its behaviour is inline in the header.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Canvas);

}  // namespace wl
