#include "interactions/lvl5scrpt.h"

#include "level/QuestManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace wl {

WL_REGISTER_COMPONENT(lvl5scrpt);

namespace {
constexpr int kKicksBeforeWin = 5;  // the kick after these wins, and counting starts over
constexpr float kKickForce = 50;    // newtons, for one fixed step
}  // namespace

// The level controller's `count` is the kick counter; it is checked before it is raised, so the
// sixth kick wins.
void lvl5scrpt::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (QuestManager::instance->count == kKicksBeforeWin) {
        QuestManager::instance->questSuccessfull();
        QuestManager::instance->count = 0;
    }
    ++QuestManager::instance->count;
    Ref<Rigidbody> body = GetComponent<Rigidbody>();
    body->AddForce(transform().forward() * kKickForce, ForceMode::Force);
}

}  // namespace wl
