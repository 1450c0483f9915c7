#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

class QuestManager;

// A food panel of the shop: its goods' buttons add a flat price to the level's bill and tick
// the shopping list off; with the whole list ticked off, the panel makes way for the controls
// and the guide arrow sends the player on.
class FoodPanelShopping : public Component {
    WL_COMPONENT(FoodPanelShopping)
public:
    List<Ref<GameObject>> shoppingItems;  // an entry is ticked off by switching it off
    Ref<GameObject> ShoppingList;
    Ref<GameObject> nextDesination;
    Ref<GameObject> playerArrow;  // carries the player's guide arrow
    bool isfinished = true;       // the last completeness check
    Ref<QuestManager> _qM;        // found at start
    AssetRef<AudioClip> PickUpSound;
    int billRef = 0;  // the bill after the last good taken, coins

    template <class V>
    void visit(V& v) {
        FIELD(shoppingItems); FIELD(ShoppingList); FIELD(nextDesination); FIELD(playerArrow);
        FIELD(isfinished); FIELD(_qM); FIELD(PickUpSound); FIELD(billRef);
    }
    template <class M>
    static void methods(M& m) { METHOD(InActiveSelf); METHOD(InactiveShoppingItems); METHOD(checkFinished); }

    void Start() override;

    // A good taken: its button goes and the bill rises by the flat price.
    void InActiveSelf(GameObject* btn);
    void InactiveShoppingItems(int itemNum);
    void checkFinished();

private:
    bool listTickedOff();
};

}  // namespace wl
