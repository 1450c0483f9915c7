/*
 * Registers the light component, which is plain data without per-frame work.
 */
#include "platform/media/Light.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Light);

}  // namespace wl
