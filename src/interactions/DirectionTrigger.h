#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A route volume: the car (or the player) passing through it turns the car's guide arrow to the
// next waypoint; it works once, switching itself off as they leave it.
class DirectionTrigger : public Component {
    WL_COMPONENT(DirectionTrigger)
public:
    Ref<GameObject> nextDestination;
    Ref<GameObject> CarArrow;

    template <class V>
    void visit(V& v) { FIELD(nextDestination); FIELD(CarArrow); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
