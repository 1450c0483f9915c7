#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The pick volume around one carryable item, on an object named as the item's ground copy:
// standing in it with empty hands offers the pick-up button for that item.
class PickTrigger : public Component {
    WL_COMPONENT(PickTrigger)
public:
    Ref<GameObject> pickUpButton;
    Ref<GameObject> gameManager;

    template <class V>
    void visit(V& v) { FIELD(pickUpButton); FIELD(gameManager); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
