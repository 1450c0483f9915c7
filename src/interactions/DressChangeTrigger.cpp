/*
 * Ties the dress-change button to the "Player" tag: entry switches it on, exit switches it off,
 * and other colliders are ignored.
 */
#include "interactions/DressChangeTrigger.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(DressChangeTrigger);

void DressChangeTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) dressChangeBtn->SetActive(true);
}

void DressChangeTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) dressChangeBtn->SetActive(false);
}

}  // namespace wl
