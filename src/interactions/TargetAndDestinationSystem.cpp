/*
 * Places the destination for the stored quest at start and reports the car's arrival. Start moves
 * either this volume or, in quest 2, the separate ParkingPoint, with the car's arrow aimed at the
 * same place; other quests keep the scene's placement. An arrival freezes the car's position and
 * hides the arrow at once, while "Pass" follows 0.1 seconds later.
 */
#include "interactions/TargetAndDestinationSystem.h"

#include "frontend/modeon.h"
#include "interactions/QuestLists.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/StoredSettings.h"
#include "presentation/arrow.h"
#include "platform/core/Saturating.h"

namespace wl {

WL_REGISTER_COMPONENT(TargetAndDestinationSystem);

namespace {
constexpr float kReportDelay = 0.1f;
constexpr const char* kDestinations = "TargetAndDestinationSystem.finalDestinations";

// The quest id as the level controller computes it, park levels included.
int questPlayed() {
    const int offset[] = {0, 5, 10};
    const int mode = modeon::mod;
    // A stored quest 1 gives 1, 6 or 11 in modes 0, 1 and 2; another mode adds 0, and the range
    // test keeps it from indexing past the array.
    return saturatingAdd(StoredSettings::GetInt(SavedKeys::Quest), mode >= 0 && mode <= 2 ? offset[mode] : 0);
}
}  // namespace

void TargetAndDestinationSystem::Start() {
    questId = questPlayed();
    gameManager = GameObject::Find("GameManager");
    if (questId == 1 || questId == 6 || questId == 7 || questId == 9) {
        if (GameObject* to = entryFor(finalDestinations, questId, kDestinations))
            transform().setPosition(to->transform().position());
    } else if (questId == 2) {
        if (GameObject* to = entryFor(finalDestinations, 2, kDestinations)) {
            ParkingPoint->transform().setPosition(to->transform().position());
            carried<arrow>(CarArrow).target = &to->transform();
        }
    }
}

// The car stays free to turn. The volume stays too, but only the first arrival counts.
void TargetAndDestinationSystem::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Car")) return;
    // The OR adds to the constraints the body already has instead of replacing them.
    Ref<Rigidbody>(other.attachedRigidbody())->constraints |= RigidbodyConstraints::FreezePosition;
    if (!arrived) StartCoroutine(reportArrival());
    arrived = true;
    CarArrow->SetActive(false);
}

Routine TargetAndDestinationSystem::reportArrival() {
    co_await Seconds(kReportDelay);
    carried<QuestManager>(gameManager).reached("Pass");
}

}  // namespace wl
