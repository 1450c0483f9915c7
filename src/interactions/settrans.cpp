/*
 * Redirects the one shared catmove's navigation to this volume's own target whenever a collider
 * tagged "p" enters.
 */
#include "interactions/settrans.h"

#include "interactions/catmove.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(settrans);

void settrans::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("p")) catmove::instance->nav->SetDestination(otherobj->position());
}

}  // namespace wl
