// Text play's words for the world: which way a place lies from the player, and how far.
#include "app/Places.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Collider.h"
#include "presentation/PlaceLabel.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::app;
using wl::test::WorldTest;

namespace {

class PlacesTest : public WorldTest {};

// The player stays in one spot while each row turns it and moves the stove, so one world serves
// all the rows and every call to nearbyPlaces must work from the current transforms.
TEST_F(PlacesTest, APlaceIsNamedInWordsWithItsDistanceAndItsDirectionAsThePlayerFaces) {
    GameObject* player = nullptr;
    GameObject* stove = nullptr;
    build([&] {
        player = &GameObject::create("player");
        stove = &GameObject::create("kitchenStove");
        // The trigger flag is what gets the stove listed: a solid collider is left out, as the
        // next test shows with its wall.
        stove->AddComponent<SphereCollider>().isTrigger = true;
    });
    struct Case {
        float yaw;  // the player's heading: 0 looks along +Z, 90 along +X
        Vec3 at;
        const char* direction;
    };
    // About 2.97 m on each axis, so the diagonal rows are as far away as the straight ones and one
    // distance check fits the whole table.
    const float d = 4.2f / std::sqrt(2.0f);  // 4.2 m away along a diagonal
    // Directions follow the player's heading, not the world's axes. At yaw 90 the player looks
    // along +X, which puts +Z on its left; at 180 its right hand points to -X, so (-d, -d) is
    // ahead on the right.
    const Case cases[] = {
        {0, {0, 0, 4.2f}, "ahead"},
        {0, {-d, 0, d}, "ahead on the left"},
        {0, {d, 0, d}, "ahead on the right"},
        {0, {-4.2f, 0, 0}, "on the left"},
        {0, {4.2f, 0, 0}, "on the right"},
        {0, {-d, 0, -d}, "behind on the left"},
        {0, {d, 0, -d}, "behind on the right"},
        {0, {0, 0, -4.2f}, "behind"},
        {0, {1.5f, 0, 3.9f}, "ahead"},  // about 21 degrees off is still ahead
        {90, {4.2f, 0, 0}, "ahead"},
        {90, {0, 0, 4.2f}, "on the left"},
        {90, {0, 0, -4.2f}, "on the right"},
        {180, {-d, 0, -d}, "ahead on the right"},
        {-90, {0, 3, -4.2f}, "on the left"},  // height does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.yaw << ", place at " << c.at.x << ", " << c.at.z);
        player->transform().setEulerAngles({0, c.yaw, 0});
        stove->transform().setPosition(c.at);
        std::vector<Place> places = nearbyPlaces(*player);
        // This must stop the test on a mismatch, because the lines below read places[0].
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[0].name, "kitchen stove");
        // The row with height 3 lies 4.2 m away on the ground but about 5.16 m in space, which
        // would round to 5, so this also checks that height stays out of the distance.
        EXPECT_EQ(std::lround(places[0].distance), 4) << places[0].distance;
        EXPECT_EQ(places[0].direction, c.direction);
    }
}

TEST_F(PlacesTest, OnlyVolumesAndCreaturesWithinReachAreListedNearestFirst) {
    GameObject* player = nullptr;
    build([&] {
        player = &GameObject::create("player");
        // Returns the object so that a call can go on to switch it off or hang it on the player.
        auto volume = [](const char* name, Vec3 at, bool trigger) {
            GameObject& object = GameObject::create(name);
            object.transform().setPosition(at);
            object.AddComponent<SphereCollider>().isTrigger = trigger;
            return &object;
        };
        // The far volume is made before the near one, so the expected order can only come from the
        // distances.
        volume("farDoor", {0, 0, 30}, true);
        volume("nearBowl", {0, 0, 3}, true);
        volume("wall", {0, 0, 5}, false);         // a solid thing is not a place to go to
        volume("beyondReach", {0, 0, 70}, true);  // farther than a walk in a level
        volume("switchedOff", {0, 0, 2}, true)->SetActive(false);
        // At 0.2 m this would head the list if the player's own children were counted.
        volume("ownPaw", {0, 0, 0.2f}, true)->transform().SetParent(&player->transform());
    });
    std::vector<std::string> names;
    for (const Place& place : nearbyPlaces(*player)) names.push_back(place.name);
    EXPECT_EQ(names, (std::vector<std::string>{"near bowl", "far door"}));
}

TEST_F(PlacesTest, AMarkerWithALabelIsNamedByItsLabelAndAnEmptyLabelByItsObjectName) {
    GameObject* player = nullptr;
    build([&] {
        player = &GameObject::create("player");
        auto marker = [](const char* name, float z, const char* label) {
            GameObject& object = GameObject::create(name);
            object.transform().setPosition({0, 0, z});
            object.AddComponent<SphereCollider>().isTrigger = true;
            // A null label adds no PlaceLabel at all, while an empty one adds the component with
            // nothing in it; both must fall back to the object's name.
            if (label) object.AddComponent<PlaceLabel>().label = label;
        };
        marker("arrowTargetlvl3", 2, "ball");
        marker("destinationlvl7", 4, "");
        marker("cookingPoint", 6, nullptr);
    });
    std::vector<std::string> names;
    for (const Place& place : nearbyPlaces(*player)) names.push_back(place.name);
    // A space goes in before a capital or a number, but "destinationlvl" has no such border inside
    // it and stays one word.
    EXPECT_EQ(names, (std::vector<std::string>{"ball", "destinationlvl 7", "cooking point"}));
}

TEST(PlaceWords, NamesReadAsWordsAndTypedWordsCompareLoosely) {
    EXPECT_EQ(wordsOf("cookingPoint"), "cooking point");
    EXPECT_EQ(wordsOf("kittenLevel2"), "kitten level 2");
    EXPECT_EQ(wordsOf("basket_finish-zone"), "basket finish zone");
    EXPECT_EQ(comparable("Let's go!"), "letsgo");
    // The typed word lacks two letters of "cookingpoint". The answer is the candidate as it was
    // given, space included, not its comparable form.
    EXPECT_EQ(closestTo("cokingpont", {"exit zone", "cooking point"}), "cooking point");
    EXPECT_EQ(closestTo("garden", {"exit zone", "cooking point"}), "") << "too far from anything to be a slip";
}

}  // namespace
