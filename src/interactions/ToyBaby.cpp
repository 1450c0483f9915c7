#include "interactions/ToyBaby.h"

#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"
#include "platform/store/StoredSettings.h"
#include "platform/core/Saturating.h"

namespace wl {

WL_REGISTER_COMPONENT(ToyBaby);

namespace {
constexpr int kOwnerMode = 1;
constexpr int kOwnerQuestOffset = 5;
constexpr int kWaterQuest = 9;  // the girl plays "water" as she is handed it
// In these quests what was handed over stays in the girl's hand.
bool keepsItInHand(int questId) { return questId == 3 || questId == kWaterQuest; }
}  // namespace

void ToyBaby::Start() {
    questId = saturatingAdd(StoredSettings::GetInt(SavedKeys::Quest), modeon::mod == kOwnerMode ? kOwnerQuestOffset : 0);
}

void ToyBaby::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    QuestManager::instance->hideGUI();
    if (questId == kWaterQuest) animGirl->Play("water");
    StartCoroutine(handOver());
    QuestManager::instance->arrow[0]->SetActive(false);
    QuestManager::instance->reached("Pass");
}

// Each entry runs its own hand-over, so entering again within `delay` reports "Pass" again.
Routine ToyBaby::handOver() {
    co_await Seconds(delay);
    if (!keepsItInHand(questId)) toyInGirlHand->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace wl
