/*
 * Starts the level's end on the first player entry: lvlOver runs as a coroutine of this component
 * with a 3 second argument, while the level controller is told to hide its GUI without that wait.
 */
#include "interactions/ShoppingEndpointTrigger.h"

#include "level/QuestManager.h"
#include "level/levelSystem.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace wl {

WL_REGISTER_COMPONENT(ShoppingEndpointTrigger);

namespace {
constexpr float kReportSeconds = 3;
}  // namespace

void ShoppingEndpointTrigger::Start() {
    lS = FindObjectOfType<levelSystem>();
    _qM = FindObjectOfType<QuestManager>();
}

void ShoppingEndpointTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || passed) return;
    passed = true;
    StartCoroutine(lS->lvlOver(kReportSeconds));
    _qM->hideGUI();
}

}  // namespace wl
