/*
 * Only registers the component; its single field is handled in the header.
 */
#include "presentation/Manager.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Manager);

}  // namespace wl
