#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// When the path follower on the same object ends its run, swaps the object's animation
// controller for another.
class changeAnimator : public Component {
    WL_COMPONENT(changeAnimator)
public:
    Ref<WaypointFollower> sm;
    AssetRef<AnimatorController> controller;

    template <class V>
    void visit(V& v) { FIELD(sm); FIELD(controller); }

    void Start() override;
    void Update() override;
};

}  // namespace wl
