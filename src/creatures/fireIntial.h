#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Marks a fire's starting point in the scene; it has no behaviour of its own.
class fireIntial : public Component {
    WL_COMPONENT(fireIntial)
};

}  // namespace wl
