/*
 * Turns the name left in ObjName into a list index, swaps that item from ground to hand, and on
 * Drop from hand to van, counting the delivery. The picking flag links the two presses: Drop does
 * nothing until Pickup has set it. The copies are switched in coroutines, after the press has
 * returned.
 */
#include "interactions/PickUpSystem.h"

#include "level/QuestManager.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(PickUpSystem);

namespace {
constexpr float kDeliverySeconds = 1.2f;  // the put-down animation before the item is in place
constexpr float kReportSeconds = 2;
constexpr float kJoystickSeconds = 2;
constexpr int kLastDelivery = 3;
constexpr int kFireQuest = 8;
constexpr int kFireDelivery = 2;
}  // namespace

PickUpSystem& PickUpSystem::on(const Ref<GameObject>& gameManager) {
    return *Ref<PickUpSystem>(gameManager->GetComponent<PickUpSystem>());
}

void PickUpSystem::Start() { gameManager = GameObject::Find("GameManager"); }

void PickUpSystem::Pickup() {
    if (ObjName.empty()) return;
    // Looked up before any state changes, so a press that finds nothing leaves picking, index and
    // the button as they were.
    const int item = groundCopyNamed(ObjName);
    if (item < 0) {
        Debug::Log("Nothing to pick up: no " + ObjName + " lies here");
        return;
    }
    Debug::Log(ObjName);
    picking = true;
    index = item;
    pickUpButton->SetActive(false);
    StartCoroutine(groundToHand(index));
    playerAnimatorComponent->Play("Giant2HandGrab");
    StartCoroutine(settleIntoIdle());
}

int PickUpSystem::groundCopyNamed(const std::string& name) const {
    int found = -1;
    for (int i = 0; i < itemsOnGround.Length(); ++i)
        if (itemsOnGround[i]->activeSelf() && itemsOnGround[i]->name() == name) found = i;
    return found;
}

Routine PickUpSystem::groundToHand(int item) {
    co_await Seconds(delay);
    itemsOnGround[item]->SetActive(false);
    itemsInHand[item]->SetActive(true);
}

Routine PickUpSystem::settleIntoIdle() {
    Debug::Log(std::to_string(playerAnimatorComponent->playingClipCount(0)));
    // With the default delay of 1, the item is in hand a second before this trigger.
    co_await Seconds(2);
    playerAnimatorComponent->SetTrigger("PickingIdle");
}

void PickUpSystem::Drop() {
    if (!picking) return;
    // Cleared first, so a second press during the put-down is ignored instead of counted as
    // another delivery.
    picking = false;
    ++counter;
    DropButton->SetActive(false);
    joystick->SetActive(false);
    playerAnimatorComponent->SetTrigger("BackToNormal");
    // The raised counter is passed on: the first drop passes 1, the third passes 3 and takes the
    // kLastDelivery branch.
    StartCoroutine(deliver(index, counter));
    StartCoroutine(giveJoystickBack());
}

Routine PickUpSystem::deliver(int item, int dropNumber) {
    co_await Seconds(kDeliverySeconds);
    itemsInHand[item]->SetActive(false);
    itemsOnVan[item]->SetActive(true);
    if (dropNumber == kLastDelivery) {
        ParkAndExit->SetActive(false);
        co_await Seconds(kReportSeconds);
        // Both waits add up: 1.2 + 2, so "Pass" comes 3.2 seconds after the third drop.
        levelController().reached("Pass");
    } else if (dropNumber == kFireDelivery && levelController().questId == kFireQuest) {
        // In quest 8 the fire point appears 3.2 seconds after the second drop and the panel at 5.2
        // seconds.
        ParkAndExit->SetActive(false);
        co_await Seconds(2);
        particleofDropPoint->SetActive(false);
        firePoint->SetActive(true);
        co_await Seconds(2);
        InfoPanel->SetActive(true);
        Ref<Text>(InfoPanel->GetComponentInChildren<Text>())->text = lvl8Statement;
    }
}

Routine PickUpSystem::giveJoystickBack() {
    // Counted from the press, so movement returns 0.8 seconds after the copies have switched.
    co_await Seconds(kJoystickSeconds);
    joystick->SetActive(true);
}

void PickUpSystem::OnVanLuggage() {
    for (const Ref<GameObject>& delivered : itemsOnVan) delivered->SetActive(true);
}

void PickUpSystem::OnAndOffLevel3Objects() { StartCoroutine(swapLevel3Objects()); }

Routine PickUpSystem::swapLevel3Objects() {
    co_await Seconds(0.3f);
    for (const Ref<GameObject>& object : level3Objects) object->SetActive(true);
    for (const Ref<GameObject>& delivered : itemsOnVan) delivered->SetActive(false);
}

// A "GameManager" without a level controller fails like an empty reference.
QuestManager& PickUpSystem::levelController() const { return *Ref<QuestManager>(gameManager->GetComponent<QuestManager>()); }

}  // namespace wl
