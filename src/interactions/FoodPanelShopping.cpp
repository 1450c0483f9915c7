/*
 * Billing and ticking off are separate handlers: InActiveSelf() raises the stored bill, while
 * InactiveShoppingItems() switches a list entry off and checks whether the list is done. The
 * entries' active flags are the record of progress. The bill lives in the stored settings, where
 * BillScript reads it.
 */
#include "interactions/FoodPanelShopping.h"

#include <string>

#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredSettings.h"
#include "presentation/arrow.h"

namespace wl {

WL_REGISTER_COMPONENT(FoodPanelShopping);

namespace {
constexpr int kPricePerGood = 10;  // coins, whatever the good
}  // namespace

void FoodPanelShopping::Start() { _qM = FindObjectOfType<QuestManager>(); }

void FoodPanelShopping::InActiveSelf(GameObject* btn) {
    Ref<GameObject>(btn)->SetActive(false);
    // Adds to the stored value, not to `billRef`: from a bill of 20, one more good stores 30.
    StoredSettings::SetInt(SavedKeys::ItemBills, saturatingAdd(StoredSettings::GetInt(SavedKeys::ItemBills), kPricePerGood));
    billRef = StoredSettings::GetInt(SavedKeys::ItemBills);
    Debug::Log("New Total Bill: " + std::to_string(billRef));
}

// `itemNum` indexes `shoppingItems` directly, so it must name an existing entry.
void FoodPanelShopping::InactiveShoppingItems(int itemNum) {
    shoppingItems[itemNum]->SetActive(false);
    Ref<AudioSource>(GetComponent<AudioSource>())->PlayOneShot(PickUpSound, StoredSettings::GetFloat(SavedKeys::Sound));
    checkFinished();
}

void FoodPanelShopping::checkFinished() {
    if (!listTickedOff()) return;
    Ref<wl::arrow>(playerArrow->GetComponent<wl::arrow>())->target = &nextDesination->transform();
    nextDesination->SetActive(true);
    _qM->showGUI();
    ShoppingList->SetActive(false);
    gameObject().SetActive(false);
}

// An empty list proves nothing either way, so the last answer stands.
bool FoodPanelShopping::listTickedOff() {
    for (const Ref<GameObject>& entry : shoppingItems) {
        if (entry->activeSelf()) {
            isfinished = false;
            return false;
        }
    }
    // Reached when no entry is still active: of three entries, one left on would already have
    // returned false.
    if (!shoppingItems.empty()) isfinished = true;
    return isfinished;
}

}  // namespace wl
