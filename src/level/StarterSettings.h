#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Fills seven food spots with copies of a food item when the level starts.
class StarterSettings : public Component {
    WL_COMPONENT(StarterSettings)
public:
    List<Ref<GameObject>> Mushrooms;  // entry 0 is the food template
    Ref<GameObject> FoodPoints;       // its first seven children mark the food spots

    template <class V>
    void visit(V& v) { FIELD(Mushrooms); FIELD(FoodPoints); }

    void Start() override;
};

}  // namespace wl
