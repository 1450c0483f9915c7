#include "interactions/level15trigger.h"

#include <string>

#include "level/QuestManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(level15trigger);

namespace {
constexpr int kVisits = 5;
constexpr float kSuccessDelay = 2;  // seconds after the last visit
}  // namespace

// `A` makes a second collider of the player, entering while the first is inside, no new visit.
void level15trigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || A) return;
    A = true;
    ++value;
    counttext->text = std::to_string(value) + " / " + std::to_string(kVisits);
    if (value == kVisits) StartCoroutine(finishAfterLastVisit());
    Debug::Log("enter");
}

void level15trigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player") || !A) return;
    A = false;
    Debug::Log("Exit");
}

Routine level15trigger::finishAfterLastVisit() {
    co_await Seconds(kSuccessDelay);
    QuestManager::instance->questSuccessfull();
    gameObject().SetActive(false);
}

}  // namespace wl
