#pragma once
#include "platform/core/Engine.h"
#include "presentation/arrow.h"

namespace wl {

// The milk on the ground: the player picks it up in the mouth and the arrow turns to the basket.
class level14trigger : public Component {
    WL_COMPONENT(level14trigger)
public:
    Ref<GameObject> mouthmilk;  // the milk held in the mouth
    Ref<GameObject> milk;       // the milk on the ground
    Ref<arrow> a;
    Ref<GameObject> basket;
    Ref<GameObject> parti;

    template <class V>
    void visit(V& v) { FIELD(mouthmilk); FIELD(milk); FIELD(a); FIELD(basket); FIELD(parti); }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
