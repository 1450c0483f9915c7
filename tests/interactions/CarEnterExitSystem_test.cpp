// Getting into the car and out of it in a running level.
#include "interactions/DrivingWorld.h"

using namespace wl;
using namespace wl::test;

namespace {

using CarEnterExitTest = DrivingWorld;

TEST_F(CarEnterExitTest, EnteringSwapsTheViewAndTheControlsAndShowsTheDrivingControlsLater) {
    playLevel(1, 0);
    system->EnterCar();
    EXPECT_TRUE(on(driveCam));
    EXPECT_FALSE(on(playerCam));
    const VehicleCamera& follow = *driveCam->GetComponent<VehicleCamera>();
    EXPECT_EQ(follow.target.get(), &car->transform());
    EXPECT_FLOAT_EQ(follow.distance, 16.4f);
    EXPECT_FLOAT_EQ(follow.height, 1.84f);
    EXPECT_FALSE(cat->gameObject().activeSelf());
    EXPECT_FALSE(on(enterButton));
    for (const auto& element : gui) EXPECT_FALSE(on(element));
    EXPECT_TRUE(on(carArrow));
    EXPECT_TRUE(system->driving());

    runFor(0.65f);
    EXPECT_FALSE(drivingControlsShown());
    runFor(0.1f);
    EXPECT_TRUE(drivingControlsShown());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CarEnterExitTest, LeavingBringsThePlayerBackOnFootWithoutTheControls) {
    playLevel(1, 1);
    system->EnterCar();
    runFor(1);
    exitButton->SetActive(true);
    system->ExitCar();
    EXPECT_FALSE(on(driveCam));
    EXPECT_TRUE(on(playerCam));
    EXPECT_FALSE(on(joyStick));
    EXPECT_FALSE(drivingControlsShown());
    EXPECT_TRUE(cat->gameObject().activeSelf());
    EXPECT_FALSE(on(exitButton));
    EXPECT_FALSE(on(carArrow));
    for (const auto& element : gui) EXPECT_FALSE(on(element)) << "nothing shows the on-foot controls again";
    EXPECT_FALSE(system->driving());
}

// The delayed driving controls would otherwise come up for a player already back on foot.
TEST_F(CarEnterExitTest, AnExitBeforeTheDrivingControlsAppearKeepsThemAway) {
    playLevel(1, 0);
    system->EnterCar();
    runFor(0.3f);
    system->ExitCar();
    runFor(1);
    EXPECT_FALSE(drivingControlsShown());
}

TEST_F(CarEnterExitTest, EachButtonActsOnlyInItsOwnState) {
    playLevel(1, 0);
    system->ExitCar();
    EXPECT_EQ(passesLeft(), 3) << "an exit on foot counts nothing";
    EXPECT_TRUE(on(playerCam));
    EXPECT_TRUE(on(gui[0]));

    system->EnterCar();
    runFor(1);
    gui[0]->SetActive(true);
    driveCam->GetComponent<VehicleCamera>()->distance = 5;
    system->EnterCar();
    EXPECT_TRUE(on(gui[0])) << "a second enter while driving changes nothing";
    EXPECT_FLOAT_EQ(driveCam->GetComponent<VehicleCamera>()->distance, 5);

    system->ExitCar();
    system->ExitCar();
    EXPECT_EQ(passesLeft(), 1) << "one exit in quest 5 counts two, a second press nothing";
}

struct ExitCase {
    int mode, level;
    int passes;      // "Pass" counted by one exit
    bool placed;     // the player is put at the exit position
};

class CarExitByQuestTest : public DrivingWorld, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CarExitByQuestTest, LeavingCountsThePassesOfTheQuest) {
    const ExitCase c = GetParam();
    quests[static_cast<std::size_t>(c.level + 5 * c.mode)] = quest("Drive", {{"Pass", 3}});
    playLevel(c.mode, c.level);
    guideArrow(0).gameObject().SetActive(true);
    system->EnterCar();
    runFor(1);
    system->ExitCar();
    step();
    EXPECT_EQ(passesLeft(), 3 - c.passes);
    EXPECT_EQ(on(arrows[0]), c.passes == 0) << "guide arrow 0 goes with the passes";
    Vec3 at = cat->transform().position();
    EXPECT_EQ((at - exitPosition->transform().position()).length() < 0.1f, c.placed);
    EXPECT_TRUE(errorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Quests, CarExitByQuestTest,
                         ::testing::Values(ExitCase{1, 0, 2, true}, ExitCase{1, 2, 1, true},
                                           ExitCase{1, 1, 0, false}, ExitCase{0, 0, 0, false},
                                           ExitCase{2, 0, 0, false}),
                         [](const auto& info) { return "Quest" + std::to_string(info.param.level + 5 * info.param.mode); });

TEST_F(CarEnterExitTest, EnteringAimsTheCarArrowAlongTheRouteOfTheQuest) {
    playLevel(1, 2);
    system->EnterCar();
    EXPECT_EQ(carGuide().target.get(), &route[0]->transform());
}

TEST_F(CarEnterExitTest, QuestNineAimsAtTheSecondRouteEntry) {
    playLevel(1, 4);
    system->EnterCar();
    EXPECT_EQ(carGuide().target.get(), &route[1]->transform());
}

// Kitten and park levels take the stored level as the quest: level 3 there takes quest 3's
// branch, which only notes the destination and leaves the aim.
TEST_F(CarEnterExitTest, StoredLevelThreeOutsideTheOwnerModeTakesTheQuestThreeBranch) {
    for (int mode : {0, 2}) {
        playLevel(mode, 3);
        carGuide().target = &exitPosition->transform();
        clearLog();
        system->EnterCar();
        EXPECT_TRUE(logged("Hello World"));
        EXPECT_EQ(carGuide().destination.get(), route[2].get());
        EXPECT_EQ(carGuide().target.get(), &exitPosition->transform());
    }
}

TEST_F(CarEnterExitTest, ARouteListWithoutTheQuestsEntryIsNotedAndEnteringGoesOn) {
    playLevel(1, 2);
    system->otherObjects = {};
    clearLog();
    system->EnterCar();
    EXPECT_TRUE(logged("CarEnterExitSystem.otherObjects has no entry 0"));
    EXPECT_TRUE(errorLines().empty());
    EXPECT_TRUE(on(carArrow));
    EXPECT_EQ(carGuide().target.get(), nullptr);
    runFor(1);
    EXPECT_TRUE(drivingControlsShown());
}

}  // namespace
