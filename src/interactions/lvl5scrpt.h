#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A ball-like prop the player kicks: each kick pushes it forward and counts on the level
// controller; the sixth kick wins the level.
class lvl5scrpt : public Component {
    WL_COMPONENT(lvl5scrpt)
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
