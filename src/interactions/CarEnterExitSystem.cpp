/*
 * Moves the player between walking and driving by switching objects on and off. EnterCar() swaps
 * the cameras, aims the arrow by quest number and starts the delayed controls; ExitCar() swaps
 * back and, in some quests, reports progress to the QuestManager. Both test the active flags
 * first, so a repeated press does nothing. Start() has to run before either, since it finds the
 * manager's object and sets `questId`.
 */
#include "interactions/CarEnterExitSystem.h"

#include "frontend/modeon.h"
#include "interactions/QuestLists.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Canvas.h"
#include "presentation/VehicleCamera.h"
#include "presentation/arrow.h"

namespace wl {

WL_REGISTER_COMPONENT(CarEnterExitSystem);

namespace {
constexpr float kDrivingControlsDelay = 0.7f;
constexpr float kFollowDistance = 16.4f;
constexpr float kFollowHeight = 1.84f;
}  // namespace

void CarEnterExitSystem::Start() {
    gameManager = GameObject::Find("GameManager");
    questId = StoredSettings::GetInt(SavedKeys::Quest);
    // Mode 1 shifts the quest number by 5: stored quest 2 becomes 7 here, which selects route
    // entry 0.
    if (modeon::mod == 1) questId = saturatingAdd(questId, 5);
}

bool CarEnterExitSystem::driving() const { return !player->activeSelf() && MainCam->activeSelf(); }

void CarEnterExitSystem::EnterCar() {
    if (!player->activeSelf()) return;
    MainCam->SetActive(true);
    playercam->SetActive(false);
    VehicleCamera& follow = carried<VehicleCamera>(MainCam);
    follow.target = &car->transform();
    follow.distance = kFollowDistance;
    follow.height = kFollowHeight;
    player->SetActive(false);
    EnterInTheCarBtn->SetActive(false);
    HideGUI();
    arrow->SetActive(true);
    aimArrowForQuest();
}

// Quest 3 sets the arrow's `destination`, quests 7 and 9 its `target`; with another quest number
// the arrow keeps what it had.
void CarEnterExitSystem::aimArrowForQuest() {
    wl::arrow& guide = carried<wl::arrow>(arrow);
    if (questId == 3) {
        Debug::Log("Hello World");
        if (GameObject* route = entryFor(otherObjects, 2, "CarEnterExitSystem.otherObjects")) guide.destination = route;
    } else if (questId == 7) {
        if (GameObject* route = entryFor(otherObjects, 0, "CarEnterExitSystem.otherObjects"))
            guide.target = &route->transform();
    } else if (questId == 9) {
        if (GameObject* route = entryFor(otherObjects, 1, "CarEnterExitSystem.otherObjects"))
            guide.target = &route->transform();
    }
}

// Also callable by itself through the method table; if the player is on foot, the delayed check
// then enables no driving controls.
void CarEnterExitSystem::HideGUI() {
    for (const Ref<GameObject>& element : GuiElements) element->SetActive(false);
    StartCoroutine(showDrivingControlsLater());
}

// A press of exit before the delay is over leaves the player on foot: no driving controls then.
Routine CarEnterExitSystem::showDrivingControlsLater() {
    co_await Seconds(kDrivingControlsDelay);
    if (driving()) carried<Canvas>(CarControlsCanvas).setEnabled(true);
}

void CarEnterExitSystem::ExitCar() {
    // Tested before anything is switched, because driving() reads the very flags that change
    // below.
    if (!driving()) return;
    MainCam->SetActive(false);
    playercam->SetActive(true);
    Joystick->SetActive(false);
    carried<Canvas>(CarControlsCanvas).setEnabled(false);
    player->SetActive(true);
    ExitFromTheCarBtn->SetActive(false);
    QuestManager& level = carried<QuestManager>(gameManager);
    // `level.questId` is the manager's own number, while the plain `questId` further down is the
    // copy made in Start().
    if (level.questId == 5) {
        level.reached("Pass");
        level.arrow[0]->SetActive(false);
        putPlayerAtExit();
    }
    if (level.questId == 7) putPlayerAtExit();
    if (questId == 5 || questId == 7) {
        level.reached("Pass");
        level.arrow[0]->SetActive(false);
    }
    arrow->SetActive(false);
}

// Copies the position alone; the player's rotation stays as it was.
void CarEnterExitSystem::putPlayerAtExit() { player->transform().setPosition(Exitposition->transform().position()); }

}  // namespace wl
