/*
 * Shows the castling button when a collider tagged "Player" enters and hides it when one leaves;
 * other tags change nothing.
 */
#include "interactions/CastlingTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(CastlingTrigger);

void CastlingTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) CastlingButton->SetActive(true);
}

void CastlingTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) CastlingButton->SetActive(false);
}

}  // namespace wl
