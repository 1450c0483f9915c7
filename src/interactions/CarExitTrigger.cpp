#include "interactions/CarExitTrigger.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wl {

WL_REGISTER_COMPONENT(CarExitTrigger);

// Nothing releases the freeze: the car stays where it was parked.
void CarExitTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Car")) return;
    Ref<Rigidbody>(other.attachedRigidbody())->constraints = RigidbodyConstraints::FreezeAll;
    ExitFromTheCarBtn->SetActive(true);
}

void CarExitTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Car")) ExitFromTheCarBtn->SetActive(false);
}

}  // namespace wl
