/*
 * The violin button follows the collider tagged "Player": shown on entry, hidden on exit, and left
 * alone by other tags.
 */
#include "interactions/ComeOverHereTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(ComeOverHereTrigger);

void ComeOverHereTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) playVoilinBtn->SetActive(true);
}

void ComeOverHereTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) playVoilinBtn->SetActive(false);
}

}  // namespace wl
