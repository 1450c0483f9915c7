#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The dress-change point: offers the dress-change button while the player stands in it.
class DressChangeTrigger : public Component {
    WL_COMPONENT(DressChangeTrigger)
public:
    Ref<GameObject> dressChangeBtn;

    template <class V>
    void visit(V& v) { FIELD(dressChangeBtn); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
