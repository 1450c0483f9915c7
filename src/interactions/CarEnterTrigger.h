#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The volume at the car: offers the enter button while the player stands in it.
class CarEnterTrigger : public Component {
    WL_COMPONENT(CarEnterTrigger)
public:
    Ref<GameObject> EnterInTheCarBtn;

    template <class V>
    void visit(V& v) { FIELD(EnterInTheCarBtn); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
