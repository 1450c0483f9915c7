/*
 * Registers a component that stores a speed and does nothing each frame.
 */
#include "presentation/rotateobj.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(rotateobj);

}  // namespace wl
