#include "interactions/level14trigger.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(level14trigger);

// The volume stays on: walking over the spot again picks the milk up again.
void level14trigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    parti->SetActive(true);
    a->target = &basket->transform();
    basket->SetActive(true);
    mouthmilk->SetActive(true);
    milk->SetActive(false);
}

}  // namespace wl
