#pragma once
#include "platform/core/Engine.h"

namespace wl {

class QuestManager;

// A second shelf area, opening its own food panel; it logs the wallet when it starts too.
class FoodPanel1Trigger : public Component {
    WL_COMPONENT(FoodPanel1Trigger)
public:
    Ref<GameObject> foodPanel1;
    Ref<GameObject> shoppigList;
    Ref<QuestManager> _qM;  // found at start

    template <class V>
    void visit(V& v) { FIELD(foodPanel1); FIELD(shoppigList); FIELD(_qM); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
