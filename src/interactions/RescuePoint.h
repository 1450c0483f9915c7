#pragma once
#include "platform/core/Engine.h"

namespace wl {

class QuestManager;

// A two-stage rescue volume: it first waits at the civilian in danger, where the hero picks the
// civilian up, then at the safe destination, where the civilian is delivered and counted.
class RescuePoint : public Component {
    WL_COMPONENT(RescuePoint)
public:
    Ref<QuestManager> questManager;
    List<Ref<GameObject>> civillainsRescued;            // by quest id
    List<Ref<GameObject>> civillainsRescuedFlyingHero;  // by quest id
    List<Ref<GameObject>> RescuePositions;              // by quest id
    List<Ref<GameObject>> destinationPositions;         // by quest id
    bool isTriggered = false;
    int questId = 0;
    Ref<GameObject> arrow;

    template <class V>
    void visit(V& v) {
        FIELD(questManager); FIELD(civillainsRescued); FIELD(civillainsRescuedFlyingHero);
        FIELD(RescuePositions); FIELD(destinationPositions); FIELD(isTriggered); FIELD(questId); FIELD(arrow);
    }
    template <class M>
    static void methods(M& m) { METHOD(CheckPointHandler); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    void CheckPointHandler(int questId);

private:
    void pickUp(int quest);
    void deliver(int quest);
};

}  // namespace wl
