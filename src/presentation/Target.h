#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A marker that keeps facing the player character found when it starts.
class Target : public Component {
    WL_COMPONENT(Target)
private:
    Ref<GameObject> player;

public:
    void Start() override;
    void Update() override;
};

}  // namespace wl
