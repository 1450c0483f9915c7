/*
 * Registers the Text component type; its behaviour is inline in the header.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Text);

}  // namespace wl
