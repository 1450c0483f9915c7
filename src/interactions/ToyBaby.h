#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// Where the player hands a carried object to the girl: reports one "Pass", then the volume goes
// after a delay.
class ToyBaby : public Component {
    WL_COMPONENT(ToyBaby)
public:
    int questId = 0;
    Ref<GameObject> toyInGirlHand;
    Ref<Animator> animGirl;
    float delay = 1;  // seconds

    template <class V>
    void visit(V& v) { FIELD(questId); FIELD(toyInGirlHand); FIELD(animGirl); FIELD(delay); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine handOver();
};

}  // namespace wl
