/*
 * Swaps the joystick and the marker particles for the cook button on entry and reverses all three
 * on exit. The joystick is reached through QuestManager::instance, which must be set before the
 * player arrives.
 */
#include "interactions/CookingTrigger.h"

#include "level/QuestManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(CookingTrigger);

void CookingTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    QuestManager::instance->joyStick->SetActive(false);
    particel->SetActive(false);
    cookBtn->SetActive(true);
}

void CookingTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    QuestManager::instance->joyStick->SetActive(true);
    cookBtn->SetActive(false);
    particel->SetActive(true);
}

}  // namespace wl
