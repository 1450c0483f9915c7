/*
 * Registers the label component with the engine; it carries text and has no per-frame work.
 */
#include "presentation/PlaceLabel.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(PlaceLabel);

}  // namespace wl
