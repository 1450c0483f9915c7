#include "interactions/baskettrigger.h"

#include "level/QuestManager.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(baskettrigger);

namespace {
constexpr int kDeliveries = 3;  // the delivery that wins the level
}

void baskettrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    mouthmilk->SetActive(false);
    if (basketcount == 0) {
        showNextMilk(nextmilk1);
    } else if (basketcount == 1) {
        showNextMilk(nextmilk2);
    }
    if (basketcount < kDeliveries) ++basketcount;
    // At the cap every later delivery reports again; the level controller ends a level once.
    if (basketcount == kDeliveries) QuestManager::instance->questSuccessfull();
    partic->SetActive(false);
}

void baskettrigger::showNextMilk(const Ref<GameObject>& milk) {
    ar->target = &milk->transform();
    milk->SetActive(true);
}

}  // namespace wl
