#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The end of a drive: stops the car dead as it comes in and offers the exit button.
class CarExitTrigger : public Component {
    WL_COMPONENT(CarExitTrigger)
public:
    Ref<GameObject> ExitFromTheCarBtn;

    template <class V>
    void visit(V& v) { FIELD(ExitFromTheCarBtn); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
