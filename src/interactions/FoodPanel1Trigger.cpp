/*
 * Reuses FoodPanelTrigger's openShelf() and logWallet() with its own volume, panel and list; entry
 * dereferences the QuestManager found at start, so the scene needs one.
 */
#include "interactions/FoodPanel1Trigger.h"

#include "interactions/FoodPanelTrigger.h"
#include "level/QuestManager.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(FoodPanel1Trigger);

void FoodPanel1Trigger::Start() {
    _qM = FindObjectOfType<QuestManager>();
    FoodPanelTrigger::logWallet();
}

void FoodPanel1Trigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) FoodPanelTrigger::openShelf(*this, *_qM, *foodPanel1, *shoppigList);
}

}  // namespace wl
