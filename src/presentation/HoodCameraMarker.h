#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Marks the car's hood-camera object; it has no fields and no behaviour.
class HoodCameraMarker : public Component {
    WL_COMPONENT(HoodCameraMarker)
};

}  // namespace wl
