/*
 * Registers the Image component type; its behaviour is inline in the header.
 */
#include "platform/ui/Image.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Image);

}  // namespace wl
