/*
 * Retargets the guide arrow on entry and deactivates its own object on exit.
 */
#include "interactions/DirectionTrigger.h"

#include "interactions/QuestLists.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "presentation/arrow.h"

namespace wl {

WL_REGISTER_COMPONENT(DirectionTrigger);

namespace {
bool onTheRoute(const Collider& other) { return other.CompareTag("Car") || other.CompareTag("Player"); }
}  // namespace

void DirectionTrigger::OnTriggerEnter(Collider& other) {
    if (onTheRoute(other)) carried<arrow>(CarArrow).target = &nextDestination->transform();
}

void DirectionTrigger::OnTriggerExit(Collider& other) {
    // If car and player are both inside, whichever leaves first switches the volume off for both.
    if (onTheRoute(other)) gameObject().SetActive(false);
}

}  // namespace wl
