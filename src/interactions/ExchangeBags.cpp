/*
 * Entry and exit toggle the button, and pickmeat() performs the swap, then retires the counter.
 * The arrow and levelSystem components are looked up at the press, so their objects must carry
 * them.
 */
#include "interactions/ExchangeBags.h"

#include "level/levelSystem.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "presentation/arrow.h"

namespace wl {

WL_REGISTER_COMPONENT(ExchangeBags);

// Only the player is offered the swap: a creature passing by leaves the button alone.
void ExchangeBags::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) btn->SetActive(true);
}

void ExchangeBags::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) btn->SetActive(false);
}

void ExchangeBags::pickmeat() {
    // Hidden by hand, since the counter is switched off below and cannot be relied on to do it on
    // exit.
    btn->SetActive(false);
    bagToHide->SetActive(false);
    bagToShow->SetActive(true);
    Ref<wl::arrow>(Arrow->GetComponent<wl::arrow>())->target = &ArrowNextTarget->transform();
    Ref<levelSystem>(qustmnger->GetComponent<levelSystem>())->CleanPointEnd->SetActive(true);
    for (const Ref<GameObject>& target : targets) target->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace wl
