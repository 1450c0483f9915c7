/*
 * Registers the scene marker as a component and adds nothing more.
 */
#include "creatures/fireIntial.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(fireIntial);

}  // namespace wl
