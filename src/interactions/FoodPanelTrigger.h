#pragma once
#include "platform/core/Engine.h"

namespace wl {

class QuestManager;

// A shelf area of the shop: the player walking in gets the food panel and the shopping list in
// place of the normal controls, once.
class FoodPanelTrigger : public Component {
    WL_COMPONENT(FoodPanelTrigger)
public:
    Ref<GameObject> foodPanel;
    Ref<GameObject> shoppigList;
    Ref<QuestManager> _qM;  // found at start

    template <class V>
    void visit(V& v) { FIELD(foodPanel); FIELD(shoppigList); FIELD(_qM); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // What every shelf volume does for the player: the controls give way to the panel and the
    // list, the volume goes, and the wallet is logged.
    static void openShelf(Component& volume, QuestManager& controller, GameObject& panel, GameObject& list);
    static void logWallet();
};

}  // namespace wl
