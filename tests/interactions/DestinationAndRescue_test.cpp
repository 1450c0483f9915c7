// The goals of the driving and rescue levels: the drive's destination volume, the two-stage
// rescue volume and the marker series of quest 1, in a running level.
#include <limits>

#include "interactions/DrivingWorld.h"
#include "interactions/PlayerTriggerEvents.h"
#include "interactions/RescuePoint.h"
#include "interactions/TargetAndDestinationSystem.h"

using namespace wl;
using namespace wl::test;

namespace {

class DestinationTest : public DrivingWorld {
protected:
    void SetUp() override {
        DrivingWorld::SetUp();
        drive([this] {
            parking = &prop("parkingPoint", true);
            for (int id = 0; id < 10; ++id) {
                GameObject& spot = prop("final" + std::to_string(id), true);
                spot.transform().setPosition({static_cast<float>(id), 0, 30});
                finals.push_back(&spot);
            }
            destination = &volume("destination").AddComponent<TargetAndDestinationSystem>();
            destination->ParkingPoint = parking;
            destination->CarArrow = carArrow;
            destination->finalDestinations = List<Ref<GameObject>>(finals.begin(), finals.end());
        });
    }
    Vec3 volumeAt() const { return destination->transform().position(); }
    void driveCarTo(Vec3 at) {
        car->transform().setPosition(at);
        step(2);
    }

    Ref<TargetAndDestinationSystem> destination;
    Ref<GameObject> parking;
    std::vector<Ref<GameObject>> finals;
};

TEST_F(DestinationTest, TheVolumeGoesToTheFinalDestinationOfItsQuest) {
    for (int level : {1, 2, 4}) {
        finals.clear();
        startLevel(1, level);
        const int id = 5 + level;
        EXPECT_EQ(destination->questId, id);
        Vec3 expected = id == 7 || id == 6 || id == 9 ? finals[static_cast<std::size_t>(id)]->transform().position() : Vec3{};
        EXPECT_NEAR((volumeAt() - expected).length(), 0, 1e-4f) << "quest " << id;
    }
}

TEST_F(DestinationTest, QuestTwoMovesTheParkingSpotAndAimsTheCarArrowAtIt) {
    startLevel(0, 2);
    EXPECT_NEAR((parking->transform().position() - finals[2]->transform().position()).length(), 0, 1e-4f);
    EXPECT_EQ(carGuide().target.get(), &finals[2]->transform());
    EXPECT_NEAR(volumeAt().length(), 0, 1e-4f);
}

// The park levels count from 10, as the level controller counts them: park level 2 is quest 12,
// which has no destination, not the kitten's quest 2.
TEST_F(DestinationTest, ParkLevelsAreNotTakenForKittenLevels) {
    startLevel(2, 2);
    EXPECT_EQ(destination->questId, 12);
    EXPECT_NEAR(parking->transform().position().length(), 0, 1e-4f);
    EXPECT_EQ(carGuide().target.get(), nullptr);
}

TEST_F(DestinationTest, AQuestWithoutADestinationEntryStaysWhereTheSceneHasIt) {
    drive([this] {
        destination = &volume("destination").AddComponent<TargetAndDestinationSystem>();
        destination->CarArrow = carArrow;
        destination->finalDestinations = {&prop("final0", true)};
    });
    startLevel(1, 2);
    EXPECT_TRUE(logged("TargetAndDestinationSystem.finalDestinations has no entry 7"));
    EXPECT_TRUE(errorLines().empty());
    EXPECT_NEAR(volumeAt().length(), 0, 1e-4f);
}

// A stored level at the top of the range stays the top quest id instead of wrapping to a
// negative one; no quest has a destination there, so the volume stays put.
TEST_F(DestinationTest, AStoredLevelAtTheTopOfTheRangeStaysThere) {
    startLevel(1, std::numeric_limits<int>::max());
    EXPECT_EQ(destination->questId, std::numeric_limits<int>::max());
    EXPECT_NEAR(volumeAt().length(), 0, 1e-4f);
}

TEST_F(DestinationTest, TheCarArrivingIsHeldAndCountsOnePassALittleLater) {
    playLevel(1, 0);
    carArrow->SetActive(true);
    driveCarTo({0, 0, 0});
    EXPECT_FALSE(on(carArrow));
    Rigidbody& rb = *car->GetComponent<Rigidbody>();
    EXPECT_EQ(rb.constraints, RigidbodyConstraints::FreezePosition) << "free to turn, not to move";
    EXPECT_EQ(passesLeft(), 3);
    runFor(0.1f);
    EXPECT_EQ(passesLeft(), 2);

    driveCarTo({20, 0, 0});
    driveCarTo({0, 0, 0});
    runFor(0.5f);
    EXPECT_EQ(passesLeft(), 2) << "the volume stays, but counts the first arrival only";
    EXPECT_TRUE(destination->gameObject().activeSelf());
}

TEST_F(DestinationTest, ThePlayerWalkingInCountsNothing) {
    playLevel(1, 0);
    walkIn(*cat);
    runFor(0.5f);
    EXPECT_EQ(passesLeft(), 3);
}

class RescueTest : public LevelVolumeWorld {
protected:
    static constexpr Vec3 kDanger{0, 0, 0}, kSafe{0, 0, 12};

    void SetUp() override {
        LevelVolumeWorld::SetUp();
        quests[7] = quest("Rescue", {{"Civilian_InDanger", 1}, {"Pass", 1}});
        rescue([] {});
    }
    void rescue(std::function<void()> more) {
        place([this, more] {
            waiting = &prop("Civilian_InDanger", true);
            rescued = &prop("rescuedCivilian", false);
            hero = &prop("flyingHero", false);
            GameObject& dangerSpot = prop("dangerSpot", true);
            dangerSpot.transform().setPosition(kDanger);
            GameObject& safeSpot = prop("safeSpot", true);
            safeSpot.transform().setPosition(kSafe);
            guide = &prop("rescueArrow", true);
            point = &volume("rescueVolume", "Untagged", {0, 0, -20}).AddComponent<RescuePoint>();
            point->civillainsRescued = List<Ref<GameObject>>(8, rescued);
            point->civillainsRescuedFlyingHero = List<Ref<GameObject>>(8, hero);
            point->RescuePositions = List<Ref<GameObject>>(8, &dangerSpot);
            point->destinationPositions = List<Ref<GameObject>>(8, &safeSpot);
            point->arrow = guide;
            more();
        });
    }
    int civiliansLeft() { return controller().Amount[0]; }

    Ref<RescuePoint> point;
    Ref<GameObject> waiting, rescued, hero, guide;
};

TEST_F(RescueTest, TheCivilianIsPickedUpAtTheDangerAndCountedAtTheSafePlace) {
    playLevel(1, 2);
    EXPECT_EQ(point->questId, 7);
    EXPECT_TRUE(logged("2"));
    EXPECT_NEAR((point->transform().position() - kDanger).length(), 0, 1e-4f);

    walkIn(*cat, kDanger);
    EXPECT_TRUE(on(rescued));
    EXPECT_TRUE(on(hero));
    EXPECT_FALSE(on(waiting));
    EXPECT_TRUE(logged("triggered"));
    EXPECT_TRUE(point->isTriggered);
    EXPECT_NEAR((point->transform().position() - kSafe).length(), 0, 1e-4f);
    EXPECT_EQ(civiliansLeft(), 1);

    walkIn(*cat, kSafe);
    EXPECT_FALSE(on(rescued));
    EXPECT_FALSE(on(hero));
    EXPECT_FALSE(point->gameObject().activeSelf()) << "no third stage";
    EXPECT_FALSE(on(guide));
    EXPECT_TRUE(logged("triggered again"));
    EXPECT_EQ(civiliansLeft(), 0);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(RescueTest, WithoutTheWaitingCivilianThePickUpStillHappens) {
    playLevel(1, 2);
    waiting->SetActive(false);
    walkIn(*cat, kDanger);
    EXPECT_TRUE(on(rescued));
    EXPECT_TRUE(point->isTriggered);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(RescueTest, AQuestWithoutEntriesDoesNothingAndSaysSo) {
    rescue([this] { point->destinationPositions = {}; });
    playLevel(1, 2);
    clearLog();
    point->CheckPointHandler(7);
    EXPECT_TRUE(logged("RescuePoint.destinationPositions has no entry 7"));
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(on(rescued)) << "nothing of the stage is done";
    EXPECT_TRUE(on(waiting));
    EXPECT_FALSE(point->isTriggered);
}

TEST_F(RescueTest, AStoredLevelAtTheTopOfTheRangeStaysThereAndHasNoDangerSpot) {
    rescue([] {});
    startLevel(1, std::numeric_limits<int>::max());
    EXPECT_EQ(point->questId, std::numeric_limits<int>::max());
    EXPECT_NEAR((point->transform().position() - Vec3{0, 0, -20}).length(), 0, 1e-4f);
}

TEST_F(RescueTest, ASwitchedOffLevelControllerLeavesTheVolumeWhereItStands) {
    rescue([this] { manager->setEnabled(false); });
    startLevel(1, 2);
    EXPECT_EQ(point->questId, 0);
    EXPECT_NEAR((point->transform().position() - Vec3{0, 0, -20}).length(), 0, 1e-4f);
}

class MarkerSeriesTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        author = [this](QuestManager& qm) {
            qm.destinations = 3;
            marker = &GameObject::create("marker");
            success = &GameObject::create("successPoint");
            success->transform().setPosition({4, 0, 9});
            events = &gameManager->AddComponent<PlayerTriggerEvents>();
            events->destination = marker;
            events->successPoints = {&success->transform()};
        };
    }
    Ref<PlayerTriggerEvents> events;
    Ref<GameObject> marker, success;
};

TEST_F(MarkerSeriesTest, ThreeStepsMoveTheMarkerAndTheFourthCompletesTheGoal) {
    playLevel(0, 1);
    for (int i = 0; i < 3; ++i) {
        marker->transform().setPosition({});
        events->pointNext();
        EXPECT_NEAR((marker->transform().position() - success->transform().position()).length(), 0, 1e-4f);
        EXPECT_EQ(controller().counter, 0);
    }
    events->pointNext();
    EXPECT_EQ(controller().destinations, 0);
    EXPECT_EQ(controller().counter, 1);
}

TEST_F(MarkerSeriesTest, OtherQuestsLeaveTheMarkerAndTheCount) {
    playLevel(0, 2);
    events->pointNext();
    EXPECT_EQ(controller().destinations, 3);
    EXPECT_NEAR(marker->transform().position().length(), 0, 1e-4f);
    events->onCollision("Car", nullptr);
    EXPECT_EQ(controller().counter, 0);
}

TEST_F(MarkerSeriesTest, TheCarReportedInQuestOneCompletesTheGoal) {
    playLevel(0, 1);
    events->onCollision("Player", nullptr);
    EXPECT_EQ(controller().counter, 0);
    events->onCollision("Car", nullptr);
    EXPECT_EQ(controller().counter, 1);
}

}  // namespace
