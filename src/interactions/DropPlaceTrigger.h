#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Where carried items are delivered: while the player stands in it with an item in hand, the
// drop button is offered. (The pick-up system hides that button itself on a drop.)
class DropPlaceTrigger : public Component {
    WL_COMPONENT(DropPlaceTrigger)
public:
    Ref<GameObject> DropButton;
    Ref<GameObject> gameManager;  // looked up by the name "GameManager" at start

    template <class V>
    void visit(V& v) { FIELD(DropButton); FIELD(gameManager); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
