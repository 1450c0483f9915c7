#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The destination of a drive: placed at the quest's final destination when the level starts;
// the car arriving is held in place and counts one "Pass".
class TargetAndDestinationSystem : public Component {
    WL_COMPONENT(TargetAndDestinationSystem)
public:
    Ref<GameObject> ParkingPoint;
    Ref<GameObject> CarArrow;
    List<Ref<GameObject>> finalDestinations;  // by quest id
    Ref<GameObject> gameManager;
    int questId = 0;

private:
    bool arrived = false;

public:
    template <class V>
    void visit(V& v) { FIELD(ParkingPoint); FIELD(CarArrow); FIELD(finalDestinations); FIELD(gameManager); FIELD(questId); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine reportArrival();
};

}  // namespace wl
