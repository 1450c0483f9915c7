/*
 * Clears both movement flags when a "Rat" collider enters; nothing here sets them again once it
 * has left.
 */
#include "interactions/CatHandTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(CatHandTrigger);

void CatHandTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Rat")) return;
    catAnim->SetBool("walk", false);
    catAnim->SetBool("run", false);
}

}  // namespace wl
