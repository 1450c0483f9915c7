/*
 * Start launches a coroutine that waits, then destroys the whole game object, not just this
 * component.
 */
#include "presentation/Footprints.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Footprints);

void Footprints::Start() { StartCoroutine(vanish()); }

Routine Footprints::vanish() {
    co_await Seconds(stayForTime);
    Destroy(gameObject());
}

}  // namespace wl
