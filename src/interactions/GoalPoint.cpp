#include "interactions/GoalPoint.h"

#include "level/QuestManager.h"
#include "platform/Collider.h"
#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(GoalPoint);

void GoalPoint::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("ball")) return;
    checkpoint->SetActive(false);
    QuestManager::instance->questSuccessfull();
}

}  // namespace wl
