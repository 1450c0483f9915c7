#pragma once
// The third-person input kit's input state: what the controls ask of one character this frame.
#include "platform/core/Engine.h"

namespace wl {

class ThirdPersonInputState final : public Component {
    WL_COMPONENT(ThirdPersonInputState)
public:
    Vec2 move;         // x right, y forward, each -1..1
    bool run = false;  // run speed instead of walk speed
    bool jump = false;
};

}  // namespace wl
