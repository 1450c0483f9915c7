#pragma once
// The input kit's on-screen controls: the joystick's axes ("Horizontal", "Vertical") and the run
// and walk buttons, written each frame into the input state of the character they serve.
#include "platform/core/Engine.h"

namespace wl {

class ThirdPersonInputState;

class OnScreenControls final : public Component {
    WL_COMPONENT(OnScreenControls)
public:
    Ref<ThirdPersonInputState> output;
    bool running = false;

    template <class V>
    void visit(V& v) {
        FIELD(output);
        FIELD(running);
    }
    template <class M>
    static void methods(M& m) {
        METHOD(SetRun);
        METHOD(SetWalk);
    }

    void SetRun() { running = true; }
    void SetWalk() { running = false; }
    void Update() override;
    void OnDisable() override;
};

}  // namespace wl
