/*
 * Links the volume to PickUpSystem: entering writes the ObjName that Pickup later reads and shows
 * the button, leaving clears the name and hides the button again.
 */
#include "interactions/PickTrigger.h"

#include "interactions/PickUpSystem.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(PickTrigger);

void PickTrigger::Start() { gameManager = GameObject::Find("GameManager"); }

// While an item is carried, another item's volume offers nothing.
void PickTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    PickUpSystem& system = PickUpSystem::on(gameManager);
    if (system.picking) return;
    pickUpButton->SetActive(true);
    system.ObjName = gameObject().name();
    Debug::Log(gameObject().name());
}

void PickTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    pickUpButton->SetActive(false);
    // This also runs while an item is carried; Drop works from the stored index, so clearing the
    // name does not disturb it.
    PickUpSystem::on(gameManager).ObjName.clear();
}

}  // namespace wl
