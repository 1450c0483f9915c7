// The animals of a region come on when the player enters its volume, and the others go.
#include "creatures/AreaSpawner.h"

#include <string>
#include <vector>

#include "interactions/VolumeWorld.h"

using namespace wl;
using namespace wl::test;

namespace {

// A world with five animal groups, a walking player that carries the spawner, and a row of six
// region volumes. The sixth, sand, has no group. Groups are addressed by index in the order farm,
// jungle, jungle2, hill, water, and the expected vectors rely on that order.
class AreaSpawnerTest : public VolumeWorld {
protected:
    void SetUp() override {
        VolumeWorld::SetUp();
        build([&] {
            for (const char* name : {"farm", "jungle", "jungle2", "hill", "water"}) groups.push_back(&prop(name, true));
            player = &walker("kitten", "Player");
            spawner = &player->gameObject().AddComponent<AreaSpawner>();
            spawner->farmAnimals = groups[0];
            spawner->jungleAnimals = groups[1];
            spawner->jungle2Animals = groups[2];
            spawner->hillAnimals = groups[3];
            spawner->waterAnimals = groups[4];
            for (const char* region : {"Farm Collider", "Jungle Collider", "Jungle Collider2", "Hill Collider",
                                       "Water Collider", "Sand Collider"}) {
                // The size is read before the push, so region i stands at x = 8 * i: farm at 0,
                // hill at 24, sand at 40. The enter method computes the same positions, so both
                // must change together.
                volume(region, "Untagged", {8.0f * static_cast<float>(regions.size()), 0, 10});
                regions.push_back(region);
            }
        });
        step();
    }

    std::vector<bool> shown() const {
        std::vector<bool> s;
        for (const auto& g : groups) s.push_back(g->activeSelf());
        return s;
    }
    // Walks into the volume at z = 10 and back out to z = 4, so that the next call starts outside
    // and counts as a fresh entry.
    void enter(std::size_t region) {
        walkTo(*player, {8.0f * static_cast<float>(region), 0, 10});
        walkTo(*player, {8.0f * static_cast<float>(region), 0, 4});
    }
    // Needs at least one state per group, since the index is not checked.
    void setShown(std::vector<bool> states) {
        for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->SetActive(states[i]);
    }

    std::vector<Ref<GameObject>> groups;  // farm, jungle, jungle2, hill, water
    std::vector<std::string> regions;
    CharacterController* player = nullptr;
    AreaSpawner* spawner = nullptr;
};

TEST_F(AreaSpawnerTest, EveryGroupStartsOff) { EXPECT_EQ(shown(), std::vector<bool>(5, false)); }

// From every group shown, each region leaves its own group on, and the second jungle's as it was.
TEST_F(AreaSpawnerTest, EachRegionShowsItsAnimalsAndHidesTheOthers) {
    // A null log means that entering the region must log nothing at all.
    struct Case {
        std::size_t region;
        std::vector<bool> after;
        const char* log;
    };
    // Starting from all on shows which groups a region turns off, but not whether a group still on
    // was switched on or just left alone. Sand leaves all five as they were.
    const Case cases[] = {
        {0, {true, false, true, false, false}, "spawn farm animals"},
        {1, {false, true, true, false, false}, nullptr},
        {2, {false, true, true, false, false}, nullptr},
        {3, {false, false, true, true, false}, "spawn Hill animals"},
        {4, {false, false, true, false, true}, "spawn water animals"},
        {5, {true, true, true, true, true}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(regions[c.region]);
        setShown(std::vector<bool>(5, true));
        // Drops the lines of the previous case, so that only this entry's output is compared.
        clearLog();
        enter(c.region);
        EXPECT_EQ(shown(), c.after);
        if (c.log)
            EXPECT_EQ(logLines(), std::vector<std::string>{c.log});
        else
            EXPECT_TRUE(logLines().empty());
    }
}

// Starts with all groups off, which tells switching on from leaving alone: the first jungle region
// turns on the second jungle's group and not its own. The farm then adds its group, and index 2
// stays true because the farm does not touch it.
TEST_F(AreaSpawnerTest, TheJungleShowsTheSecondJunglesAnimalsAndTheFarmLeavesThemOn) {
    enter(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false}));
    enter(0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false, false}));
}

}  // namespace
