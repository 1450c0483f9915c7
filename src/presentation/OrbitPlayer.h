#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A camera that slowly circles the kitten or the mother, by game mode.
class OrbitPlayer : public Component {
    WL_COMPONENT(OrbitPlayer)
public:
    Vec3 offset;          // added to the character's position to get the look-at point
    float turnSpeed = 5;  // degrees per second
    Ref<Transform> player;
    Ref<Transform> kitten;
    Ref<Transform> girl;

    template <class V>
    void visit(V& v) { FIELD(offset); FIELD(turnSpeed); FIELD(player); FIELD(kitten); FIELD(girl); }

    void Start() override;
    void Update() override;
};

}  // namespace wl
