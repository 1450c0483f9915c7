/*
 * Shows the bill canvas held by the shared level controller when the player enters, then switches
 * its own object off, which ends further entries.
 */
#include "interactions/PlayerTriggerCP.h"

#include "level/QuestManager.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(PlayerTriggerCP);

void PlayerTriggerCP::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Debug::Log("Paisaa Nikalo");
    QuestManager::instance->ShopBillCanvas->gameObject().SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace wl
