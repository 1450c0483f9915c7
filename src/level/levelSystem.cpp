#include "level/levelSystem.h"

#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredSettings.h"
#include "presentation/VehicleCamera.h"

namespace wl {

// Every launch starts without level scripts.
static const ProcessField resetProcessFields([] { levelSystem::instance = {}; });

namespace {

// The component a scene object must carry; a missing one fails like an empty reference.
template <class T>
T& carried(const Ref<GameObject>& object) {
    return *Ref<T>(object->GetComponent<T>());
}

void aim(arrow& guide, const Ref<GameObject>& at) { guide.target = &at->transform(); }

}  // namespace

void levelSystem::Start() {
    instance = this;
    questId = StoredSettings::GetInt(SavedKeys::Quest);
    bool owner = modeon::mod == 1;
    if (owner) questId = saturatingAdd(questId, 5);
    PlayerModels[0]->SetActive(!owner);
    PlayerModels[1]->SetActive(owner);

    // The level controller starts first (its execution order), so its quest id is the one being
    // played; this component's own questId has no park offset and is not read.
    switch (QuestManager::instance->questId) {
        case 0: aim(*kittenarow, cookingPoint); break;
        case 2: aim(*kittenarow, arrowTargetlvl3); break;
        case 3: aim(*kittenarow, CleanPoint); break;
        case 4: aim(*kittenarow, arrowTargetlvl5); break;
        case 5:
            aim(*PlayerArrow, arrowTargetlvl4);
            parkingArea->transform().setPosition(lvl4Parking->transform().position());
            carried<arrow>(carArrow).destination = Lvl4Cartarget;
            break;
        case 7: parkingArea->transform().setPosition(lvl6Parking->transform().position()); break;
        case 8: aim(*PlayerArrow, lvl8ArrowTargets[0]); break;
        case 9: aim(*PlayerArrow, SprayBottlePoint); break;
        default: break;
    }
}

void levelSystem::Cook() {
    PlayerModels[0]->SetActive(false);
    dummycat->SetActive(true);
    dummyPlayerLvl1->SetActive(true);
    cookBtn->SetActive(false);
    cookingPoint->SetActive(false);
    StartCoroutine(litFire());
    StartCoroutine(lvlOver(0));
    MainCanvas->SetActive(false);
}

Routine levelSystem::litFire() {
    co_await Seconds(0.5f);
    carried<Animator>(dummyPlayerLvl1).Play("S_Panhandle");
}

void levelSystem::ChangeDress() {
    dummyteachingMom->SetActive(true);
    Player->SetActive(false);
    dressChangePoint->SetActive(false);
    carried<Animator>(cupboardDoor).setEnabled(true);
    chnageDressBtn->SetActive(false);
    panelWithDresses->SetActive(true);
    carried<Animator>(panelWithDresses).setEnabled(true);
    QuestManager::instance->hideGUI();
    PlayerArrow->gameObject().SetActive(false);
    carried<VehicleCamera>(mainCam).target = &Focuspoint->transform();
}

void levelSystem::exchangeMed() {
    MedBtn->SetActive(false);
    MedPoint->SetActive(false);
    lvl7PlayerAnimator->SetTrigger("pick");
    StartCoroutine(changeMed());
    MedPointEnd->SetActive(true);
    lvl8ArrowTargets[0]->SetActive(false);
    lvl8ArrowTargets[1]->SetActive(true);
    lvl8ArrowTargets[2]->SetActive(true);
    aim(*PlayerArrow, lvl8ArrowTargets[1]);
}

// The joystick comes back only once the medicine is in hand.
Routine levelSystem::changeMed() {
    co_await Seconds(0.5f);
    MedOnGround->SetActive(false);
    MedInHandOfGirl->SetActive(true);
    QuestManager::instance->joyStick->SetActive(true);
}

void levelSystem::exchangeSprayBottle() {
    SprayBottleBtn->SetActive(false);
    SprayBottlePoint->SetActive(false);
    lvl7PlayerAnimator->Play("S_Pick_object");
    StartCoroutine(changeSprayBottle());
    SprayBottlePointEnd->SetActive(true);
    lvl9ArrowTargets[0]->SetActive(true);
    lvl9ArrowTargets[1]->SetActive(true);
    aim(*PlayerArrow, lvl9ArrowTargets[0]);
    QuestManager::instance->joyStick->SetActive(true);
}

Routine levelSystem::changeSprayBottle() {
    co_await Seconds(0.5f);
    SprayBottleOnGround->SetActive(false);
    SprayBottleInHandOfGirl->SetActive(true);
}

// Other components own this routine, so the level scripts may be gone by the time it resumes.
Routine levelSystem::lvlOver(float delay) {
    Ref<levelSystem> self = this;
    co_await Seconds(delay);
    self->PlayerArrow->gameObject().SetActive(false);
    QuestManager::instance->reached("Pass");
}

WL_REGISTER_COMPONENT(levelSystem);

}  // namespace wl
