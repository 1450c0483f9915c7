/*
 * Moves the quest 1 marker or sets the level controller's counter to 1; the steps left are kept in
 * the controller's destinations, not here.
 */
#include "interactions/PlayerTriggerEvents.h"

#include "level/QuestManager.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(PlayerTriggerEvents);

namespace {
constexpr int kMarkerQuest = 1;
}  // namespace

void PlayerTriggerEvents::Start() { questManager = GetComponent<QuestManager>(); }

void PlayerTriggerEvents::onCollision(const std::string& key, GameObject*) {
    if (key == "Car" && questManager->questId == kMarkerQuest) questManager->counter = 1;
}

void PlayerTriggerEvents::pointNext() {
    QuestManager& level = *questManager;
    if (level.questId != kMarkerQuest) return;
    // With destinations at 2, two calls set the marker's position and the third sets the counter.
    if (level.destinations >= 1) {
        --level.destinations;
        destination->transform().setPosition(successPoints[0]->position());
    } else {
        level.counter = 1;
    }
}

}  // namespace wl
