#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Keeps an object upright in the world whatever its parent does (a label over a turning car).
class FreezeRotation : public Component {
    WL_COMPONENT(FreezeRotation)
public:
    template <class V>
    void visit(V&) {}

    // After the other updates, so that a parent turned this frame is already where it ends up.
    void LateUpdate() override;
};

}  // namespace wl
