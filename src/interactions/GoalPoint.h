#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A ball goal: the ball rolling in wins the level.
class GoalPoint : public Component {
    WL_COMPONENT(GoalPoint)
public:
    Ref<GameObject> checkpoint;

    template <class V>
    void visit(V& v) { FIELD(checkpoint); }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
