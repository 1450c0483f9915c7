#include "interactions/ComeOverHereTrigger.h"

#include "platform/Collider.h"
#include "platform/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(ComeOverHereTrigger);

void ComeOverHereTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) playVoilinBtn->SetActive(true);
}

void ComeOverHereTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) playVoilinBtn->SetActive(false);
}

}  // namespace wl
