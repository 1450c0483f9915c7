/*
 * Holds just the component's registration; the class is complete in its header.
 */
#include "presentation/HoodCameraMarker.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(HoodCameraMarker);

}  // namespace wl
