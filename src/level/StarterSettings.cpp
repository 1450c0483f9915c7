/*
 * Places copies of one food item on the marked spots once, at level start, logging an error when
 * spots or the item are lacking.
 */
#include "level/StarterSettings.h"

#include <algorithm>
#include <string>

#include "platform/core/Registry.h"

namespace wl {

namespace {
constexpr int kFoodSpots = 7;
}

// Short authored lists place what they hold, and the shortfall is reported once.
void StarterSettings::Start() {
    Transform& spots = FoodPoints->transform();
    if (spots.childCount() < kFoodSpots)
        Debug::LogError(describe() + ": FoodPoints has " + std::to_string(spots.childCount()) + " of the " +
                        std::to_string(kFoodSpots) + " food spots");
    // Must come before entry 0 is read below.
    if (Mushrooms.empty()) {
        Debug::LogError(describe() + ": Mushrooms holds no food item to copy");
        return;
    }
    const GameObject& food = *Mushrooms[0];
    // The smaller count wins: five children give five copies, nine give seven.
    for (int i = 0; i < std::min(kFoodSpots, spots.childCount()); ++i) {
        const Transform& spot = spots.GetChild(i);
        Instantiate(food, spot.position(), spot.rotation());
    }
}

WL_REGISTER_COMPONENT(StarterSettings);

}  // namespace wl
