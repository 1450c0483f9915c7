#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace wl {

// Two prepared IK targets: a left and a right hand (or foot) placement.
struct HandPair {
    Ref<Transform> leftHand;
    Ref<Transform> rightHand;
    template <class V>
    void visit(V& v) { FIELD(leftHand); FIELD(rightHand); }
};

}  // namespace wl
