#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The stove spot: while the player stands in it the cook button replaces the joystick and the
// spot's marker particles.
class CookingTrigger : public Component {
    WL_COMPONENT(CookingTrigger)
public:
    Ref<GameObject> cookBtn;
    Ref<GameObject> particel;  // marker particles of the spot

    template <class V>
    void visit(V& v) { FIELD(cookBtn); FIELD(particel); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
