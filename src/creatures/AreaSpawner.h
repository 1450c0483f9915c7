#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Rides on what travels through the regions (the player): entering a region's volume switches
// that region's animals on and the other regions' off, so only the animals nearby live.
class AreaSpawner : public Component {
    WL_COMPONENT(AreaSpawner)
public:
    Ref<GameObject> farmAnimals;
    Ref<GameObject> jungleAnimals;
    Ref<GameObject> jungle2Animals;
    Ref<GameObject> hillAnimals;
    Ref<GameObject> waterAnimals;

    template <class V>
    void visit(V& v) { FIELD(farmAnimals); FIELD(jungleAnimals); FIELD(jungle2Animals); FIELD(hillAnimals); FIELD(waterAnimals); }

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void populate(Ref<GameObject>& shown, std::initializer_list<Ref<GameObject>*> hidden);
};

}  // namespace wl
