#include "interactions/DoorSystem.h"

#include <string>

#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(DoorSystem);

namespace {

struct DoorKind {
    const char* volumeTag;
    const char* openState;
    const char* closeState;
};

// The door controllers' own state names: the left kinds spell "left", the right ones "Right".
constexpr DoorKind kDoorKinds[] = {
    {"LeftDoor", "doorOpenleft", "doorCloseleft"},
    {"RightDoor", "doorOpenRight", "doorCloseRight"},
    {"LeftDoorOP", "doorOpenleftOP", "doorCloseleftOP"},
    {"RightDoorOP", "doorOpenRightOP", "doorCloseRightOP"},
};

constexpr float kCloseDelay = 5;  // seconds after each entry

const DoorKind* kindTagged(const std::string& tag) {
    for (const DoorKind& kind : kDoorKinds)
        if (tag == kind.volumeTag) return &kind;
    return nullptr;
}

}  // namespace

void DoorSystem::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    const DoorKind* kind = kindTagged(tag());
    if (!kind) return;
    Ref<Animator> animator = door->GetComponent<Animator>();
    animator->Play(kind->openState);
    StartCoroutine(closeLater(animator, kind->closeState));
}

// Every entry closes the door on its own clock: an earlier entry's close is never put off.
Routine DoorSystem::closeLater(Ref<Animator> animator, std::string closeState) {
    co_await Seconds(kCloseDelay);
    animator->Play(closeState);
}

}  // namespace wl
