#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The shop's checkout: the player walking up to it gets the bill screen, once.
class PlayerTriggerCP : public Component {
    WL_COMPONENT(PlayerTriggerCP)
public:
    template <class V>
    void visit(V&) {}

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
