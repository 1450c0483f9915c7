#include "interactions/CarEnterTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(CarEnterTrigger);

void CarEnterTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) EnterInTheCarBtn->SetActive(true);
}

// Only the player walking away takes the button back: the car's own body, a passing creature or
// a neighbouring volume leaving says nothing about where the player stands.
void CarEnterTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) EnterInTheCarBtn->SetActive(false);
}

}  // namespace wl
