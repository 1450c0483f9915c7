/*
 * Registers the ScrollRect component type; its behaviour is inline in the header.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(ScrollRect);

}  // namespace wl
