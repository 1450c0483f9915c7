#include "presentation/HoodCameraMarker.h"

#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(HoodCameraMarker);

}  // namespace wl
