/*
 * Lets a collider tagged "ball" hide the checkpoint object and then report success to the shared
 * level controller.
 */
#include "interactions/GoalPoint.h"

#include "level/QuestManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(GoalPoint);

void GoalPoint::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("ball")) return;
    checkpoint->SetActive(false);
    QuestManager::instance->questSuccessfull();
}

}  // namespace wl
