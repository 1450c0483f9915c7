#include "level/levelFinish.h"

#include "platform/physics/Collider.h"
#include "platform/core/Registry.h"

namespace wl {

// Until the volume goes, every further entry of the player reports "Pass" again.
void levelFinish::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    StartCoroutine(lS->lvlOver(0.1f));
    _qM->hideGUI();
    StartCoroutine(switchOffLater());
}

Routine levelFinish::switchOffLater() {
    co_await Seconds(3);
    gameObject().SetActive(false);
}

WL_REGISTER_COMPONENT(levelFinish);

}  // namespace wl
