/*
 * Hands the view over in a single call when a collider tagged Player enters; nothing here reverses
 * it, so what follows the cutscene is left to others.
 */
#include "interactions/level13trigger.h"

#include "level/QuestManager.h"
#include "level/levelSystem.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(level13trigger);

void level13trigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    QuestManager::instance->hideGUI();
    player->SetActive(false);
    dummyplayer->SetActive(true);
    cutscenecam->SetActive(true);
    levelSystem::instance->mainCam->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace wl
