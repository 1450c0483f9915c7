#pragma once
// The input kit's touch-controls adapter: forwards touch-look input to the input receiver it
// serves, so that one character at a time hears the touch controls.
#include "platform/core/Engine.h"

namespace wl {

class ThirdPersonController;

class TouchControlsAdapter final : public Component {
    WL_COMPONENT(TouchControlsAdapter)
public:
    Ref<ThirdPersonController> receiver;
    Vec2 look;  // this frame's drag, set by a front end

    template <class V>
    void visit(V& v) {
        FIELD(receiver);
    }

    void Update() override;
};

}  // namespace wl
