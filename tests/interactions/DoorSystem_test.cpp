/*
 * Walks characters into a tagged trigger volume and reads which state the door panel's Animator
 * plays. The volume's tag picks one of four pairs of open and close states; entry plays the open
 * one, and the close one follows about five seconds later. buildDoor has to run before a walk,
 * because it sets the animator and player pointers that the tests use. The walks take a little
 * simulated time themselves, so the checks bracket a deadline rather than hit it exactly.
 */
#include "interactions/DoorSystem.h"

#include <vector>

#include "platform/media/Animator.h"
#include "interactions/VolumeWorld.h"

using namespace wl;
using wl::test::VolumeWorld;

namespace {

class DoorSystemTest : public VolumeWorld {
protected:
    // The Animator sits on the panel and DoorSystem on the volume, so the two meet only through
    // the door reference set here.
    void buildDoor(const std::string& volumeTag) {
        build([&] {
            GameObject& panel = GameObject::create("door");
            doorAnimator = &panel.AddComponent<Animator>();
            volume("doorway", volumeTag).AddComponent<DoorSystem>().door = &panel;
            player = &walker("kitten", "Player");
        });
    }
    std::string doorState() const { return doorAnimator->currentState(); }

    Animator* doorAnimator = nullptr;
    CharacterController* player = nullptr;
};

struct DoorKindCase {
    const char* volumeTag;
    const char* open;
    const char* close;
};

class DoorKindTest : public DoorSystemTest, public ::testing::WithParamInterface<DoorKindCase> {};

TEST_P(DoorKindTest, OpensOnEntryAndClosesFiveSecondsLater) {
    const DoorKindCase& c = GetParam();
    buildDoor(c.volumeTag);
    walkIn(*player);
    EXPECT_EQ(doorState(), c.open);
    // The close is due at 5 s: 4.9 s stays short of it and 4.9 + 0.2 = 5.1 s is past it. The time
    // walkIn takes after the entry must therefore stay below 0.1 s.
    runFor(4.9f);
    EXPECT_EQ(doorState(), c.open);
    runFor(0.2f);
    EXPECT_EQ(doorState(), c.close);
    EXPECT_TRUE(errorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(FourKinds, DoorKindTest,
                         ::testing::Values(DoorKindCase{"LeftDoor", "doorOpenleft", "doorCloseleft"},
                                           DoorKindCase{"RightDoor", "doorOpenRight", "doorCloseRight"},
                                           DoorKindCase{"LeftDoorOP", "doorOpenleftOP", "doorCloseleftOP"},
                                           DoorKindCase{"RightDoorOP", "doorOpenRightOP", "doorCloseRightOP"}));

TEST_F(DoorSystemTest, OnlyThePlayerOpensTheDoor) {
    buildDoor("LeftDoor");
    std::vector<CharacterController*> others;
    wl::test::EntryLog* entries = nullptr;
    build([&] {
        float z = 0;
        // The lower-case "player" checks that the tag match respects case. The starting places run
        // from z = 3 to z = 15, so the walkers do not stand in each other's way.
        for (const char* tag : {"Enemy", "Rat", "Car", "player", "Untagged"}) others.push_back(&walker(tag, tag, {-6, 0, z += 3}));
        entries = &GameObject::Find("doorway")->AddComponent<wl::test::EntryLog>();
    });
    for (CharacterController* other : others) visit(*other);
    runFor(6);
    // Proves that the walkers did reach the volume; without it the empty door state could just
    // mean that they missed.
    EXPECT_EQ(entries->entered.size(), others.size());
    EXPECT_EQ(doorState(), "");
}

TEST_F(DoorSystemTest, AVolumeOfAnotherTagOpensNothing) {
    std::vector<Animator*> doors;
    build([&] {
        float x = 0;
        // The last two differ from real door tags only in case, so a match that ignores case would
        // fail here.
        for (const char* tag : {"Untagged", "Door", "leftdoor", "LeftDoorop"}) {
            GameObject& panel = GameObject::create(std::string("door ") + tag);
            doors.push_back(&panel.AddComponent<Animator>());
            volume(tag, tag, {x += 4, 0, 0}).AddComponent<DoorSystem>().door = &panel;
        }
        player = &walker("kitten", "Player");
    });
    // Visits the volumes at x = 4, 8, 12 and 16, the same places the build loop gave them. These
    // values are exact in a float, so the last one is not skipped.
    for (float x = 4; x <= 16; x += 4) walkIn(*player, {x, 0, 0});
    runFor(6);
    for (Animator* door : doors) EXPECT_EQ(door->currentState(), "") << door->name();
}

TEST_F(DoorSystemTest, LeavingEarlyDoesNotCloseTheDoorEarly) {
    buildDoor("RightDoor");
    walkIn(*player);
    walkOut(*player);
    // Still short of 5 s after the entry even with the walks added; the next 0.6 s brings the
    // total past 5.1 s.
    runFor(4.5f);
    EXPECT_EQ(doorState(), "doorOpenRight");
    runFor(0.6f);
    EXPECT_EQ(doorState(), "doorCloseRight");
}

// Every entry closes the door on its own clock; none puts off an earlier one.
TEST_F(DoorSystemTest, EachEntryClosesTheDoorFiveSecondsAfterItEvenWithThePlayerInTheDoorway) {
    buildDoor("LeftDoor");
    walkIn(*player);  // first entry, at 0 s
    walkOut(*player);
    runFor(3);
    walkIn(*player);  // second entry, about 3 s; the player stays in the doorway
    runFor(2.1f);
    EXPECT_EQ(doorState(), "doorCloseleft");  // closed 5 s after the first entry
    walkOut(*player);
    walkIn(*player);  // third entry, about 5.2 s
    EXPECT_EQ(doorState(), "doorOpenleft");
    // About 5.2 + 3 = 8.2 s: past the second entry's close at 8 s, but before the third entry's
    // own close at about 10.2 s.
    runFor(3);
    EXPECT_EQ(doorState(), "doorCloseleft");  // the second entry's close, about 8 s
}

TEST_F(DoorSystemTest, ADoorWithoutAnAnimationControllerIsAnErrorLineAndNothingElse) {
    build([&] {
        volume("doorway", "LeftDoor").AddComponent<DoorSystem>().door = &GameObject::create("bare door");
        player = &walker("kitten", "Player");
    });
    walkIn(*player);
    // Runs past the time a close would be due, so a second error line from it would break the
    // count below.
    runFor(6);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_TRUE(loggedError("DoorSystem on \"doorway\": OnTriggerEnter: empty reference to Animator"));
}

}  // namespace
