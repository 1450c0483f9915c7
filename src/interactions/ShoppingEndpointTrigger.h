#pragma once
#include "platform/core/Engine.h"

namespace wl {

class QuestManager;
class levelSystem;

// The shop's way out: the player walking through it ends the errand, and 3 seconds later the
// level counts "Pass". It counts once, however often the player walks through.
class ShoppingEndpointTrigger : public Component {
    WL_COMPONENT(ShoppingEndpointTrigger)
public:
    Ref<levelSystem> lS;    // found at start
    Ref<QuestManager> _qM;  // found at start

    template <class V>
    void visit(V& v) { FIELD(lS); FIELD(_qM); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // The volume stays on: switching it off would end the report it is waiting to make.
    bool passed = false;
};

}  // namespace wl
