/*
 * Offers the drop button if `picking` is set at the moment the player enters. The flag is not
 * watched afterwards, while leaving hides the button whatever its value.
 */
#include "interactions/DropPlaceTrigger.h"

#include "interactions/PickUpSystem.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(DropPlaceTrigger);

void DropPlaceTrigger::Start() { gameManager = GameObject::Find("GameManager"); }

void DropPlaceTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player") && PickUpSystem::on(gameManager).picking) DropButton->SetActive(true);
}

void DropPlaceTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) DropButton->SetActive(false);
}

}  // namespace wl
