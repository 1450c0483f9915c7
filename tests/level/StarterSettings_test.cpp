// The food spots filled with copies of the food item when the level starts.
#include "level/StarterSettings.h"

#include "level/ScriptWorld.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

// One row per authored level: how many spots and items the level has, and the copies and log lines
// expected from them. At most seven spots are filled, so nine spots still give seven copies.
struct FoodCase {
    const char* name;
    int spots;
    bool hasFood;
    int copies;
    const char* error;  // the one error line, or nullptr
};

class StarterSettingsTest : public WorldTest, public testing::WithParamInterface<FoodCase> {};

TEST_P(StarterSettingsTest, FillsTheFirstSevenFoodSpotsWithCopiesOfTheFood) {
    const FoodCase& c = GetParam();
    GameObject* food = nullptr;
    GameObject* spots = nullptr;
    build([&] {
        food = &objectAt("mushroom", {0, -20, 0});
        spots = &object("FoodPoints");
        for (int i = 0; i < c.spots; ++i) {
            // Each spot gets its own x and yaw, so a copy on the wrong spot or with the wrong
            // facing is told apart: spot 2 stands at x 2, turned 60 degrees.
            GameObject& spot = objectAt("spot", {static_cast<float>(i), 0, 2}, spots);
            spot.transform().setEulerAngles({0, 30.0f * static_cast<float>(i), 0});
        }
        auto& settings = object("level").AddComponent<StarterSettings>();
        if (c.hasFood) settings.Mushrooms.push_back(food);
        settings.FoodPoints = spots;
    });
    step();
    std::vector<GameObject*> copies = copiesOf(*food);
    // Must stop the test on a mismatch, because the loop below indexes the copies up to the
    // expected count.
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(c.copies));
    for (int i = 0; i < c.copies; ++i) {
        // Pairs copy i with child i, so this also fixes the filling order: spots are taken in
        // child order from the first.
        const Transform& spot = spots->transform().GetChild(i);
        EXPECT_EQ(copies[i]->transform().position(), spot.position());
        EXPECT_TRUE(approximately(copies[i]->transform().forward(), spot.forward(), 1e-5f));
        EXPECT_EQ(copies[i]->transform().parent(), nullptr);
    }
    // Compares the whole list, so the rows without an error also prove that nothing was logged.
    EXPECT_EQ(errorLines(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    AuthoredLists, StarterSettingsTest,
    testing::Values(
        FoodCase{"SevenSpots", 7, true, 7, nullptr}, FoodCase{"NineSpots", 9, true, 7, nullptr},
        FoodCase{"FourSpots", 4, true, 4, "StarterSettings on \"level\": FoodPoints has 4 of the 7 food spots"},
        FoodCase{"NoFood", 7, false, 0, "StarterSettings on \"level\": Mushrooms holds no food item to copy"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
