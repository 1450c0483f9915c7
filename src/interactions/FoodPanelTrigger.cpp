#include "interactions/FoodPanelTrigger.h"

#include <string>

#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(FoodPanelTrigger);

void FoodPanelTrigger::Start() { _qM = FindObjectOfType<QuestManager>(); }

// Only the player shops: a creature walking by neither hides the controls nor uses the shelf up.
void FoodPanelTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) openShelf(*this, *_qM, *foodPanel, *shoppigList);
}

void FoodPanelTrigger::openShelf(Component& volume, QuestManager& controller, GameObject& panel, GameObject& list) {
    controller.hideGUI();
    panel.SetActive(true);
    list.SetActive(true);
    volume.gameObject().SetActive(false);
    logWallet();
}

void FoodPanelTrigger::logWallet() {
    Debug::Log("Player Wallet: " + std::to_string(StoredSettings::GetInt(SavedKeys::TotalScore)));
}

}  // namespace wl
