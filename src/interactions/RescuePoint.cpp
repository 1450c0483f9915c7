/*
 * Reads the stored quest at start, moves the volume to that quest's rescue position, and then runs
 * two stages from player entries. isTriggered chooses the stage: the first entry picks up and
 * moves the volume to the destination, the next one delivers and reports to the level controller.
 * A list too short for the quest stops a stage before it changes anything.
 */
#include "interactions/RescuePoint.h"

#include "frontend/modeon.h"
#include "interactions/QuestLists.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/store/StoredSettings.h"
#include "platform/core/Saturating.h"

namespace wl {

WL_REGISTER_COMPONENT(RescuePoint);

// A volume whose level controller is switched off stays where the scene put it, at quest 0.
void RescuePoint::Start() {
    questManager = FindObjectOfType<QuestManager>();
    if (!questManager->enabled()) return;
    const int stored = StoredSettings::GetInt(SavedKeys::Quest);
    // With modeon::mod at 1 a stored quest 2 becomes index 7; in other modes it stays 2.
    questId = saturatingAdd(stored, modeon::mod == 1 ? 5 : 0);
    Debug::Log(std::to_string(stored));
    if (GameObject* at = entryFor(RescuePositions, questId, "RescuePoint.RescuePositions"))
        transform().setPosition(at->transform().position());
}

void RescuePoint::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) CheckPointHandler(questId);
}

void RescuePoint::CheckPointHandler(int quest) {
    if (!isTriggered)
        pickUp(quest);
    else
        deliver(quest);
}

void RescuePoint::pickUp(int quest) {
    // The destination is checked before anything is switched, so no pick-up starts without a place
    // to deliver to.
    if (!listsHaveEntry(quest, {{civillainsRescued, "RescuePoint.civillainsRescued"},
                                {civillainsRescuedFlyingHero, "RescuePoint.civillainsRescuedFlyingHero"},
                                {destinationPositions, "RescuePoint.destinationPositions"}}))
        return;
    const auto i = static_cast<std::size_t>(quest);
    civillainsRescued[i]->SetActive(true);
    civillainsRescuedFlyingHero[i]->SetActive(true);
    if (GameObject* waiting = GameObject::Find("Civilian_InDanger")) waiting->SetActive(false);
    Debug::Log("triggered");
    transform().setPosition(destinationPositions[i]->transform().position());
    isTriggered = true;
}

void RescuePoint::deliver(int quest) {
    // A missing entry leaves the volume on and isTriggered set, so the next entry tries the
    // delivery again.
    if (!listsHaveEntry(quest, {{civillainsRescued, "RescuePoint.civillainsRescued"},
                                {civillainsRescuedFlyingHero, "RescuePoint.civillainsRescuedFlyingHero"}}))
        return;
    const auto i = static_cast<std::size_t>(quest);
    civillainsRescued[i]->SetActive(false);
    civillainsRescuedFlyingHero[i]->SetActive(false);
    gameObject().SetActive(false);
    // A direct call, not a coroutine of this object, so switching the object off first does not
    // hold it back.
    questManager->reached("Civilian_InDanger");
    arrow->SetActive(false);
    Debug::Log("triggered again");
}

}  // namespace wl
