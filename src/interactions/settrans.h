#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A volume on the walking cat's route: the cat reaching it is sent on to the next destination.
class settrans : public Component {
    WL_COMPONENT(settrans)
public:
    Ref<Transform> otherobj;  // the next destination

    template <class V>
    void visit(V& v) { FIELD(otherobj); }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
