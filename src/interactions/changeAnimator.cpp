#include "interactions/changeAnimator.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(changeAnimator);

// Content without a follower on the object gets one error line here, not one each frame.
void changeAnimator::Start() {
    sm = GetComponent<WaypointFollower>();
    if (!sm) Debug::LogError(describe() + ": no waypoint follower on the object");
}

void changeAnimator::Update() {
    if (!sm || !sm->runEnded) return;
    sm->runEnded = false;
    Ref<Animator> animator = GetComponent<Animator>();
    animator->setController(controller);
}

}  // namespace wl
