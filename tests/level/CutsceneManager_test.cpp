// The opening shot: the camera starts at the quest's point, creeps towards the quest's actor for
// all but the last half second, holds for a second and switches itself off.
#include "level/CutsceneManager.h"

#include "level/ScriptWorld.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

constexpr int kQuest = 5;

class CutsceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            cam = &object("CutSceneCam", nullptr, false);
            cam->transform().setEulerAngles({0, 45, 0});
            shot = &cam->AddComponent<CutsceneManager>();
            shot->speed = 2;
            shot->scene.resize(10);
            actor = &objectAt("actor", {10, 0, 0});
            start = &objectAt("initialPoint", {0, 0, -10});
            shot->scene[kQuest].actor = actor;
            shot->scene[kQuest].initialPoint = start;
        });
    }

    float distanceToActor() const { return Vec3::distance(cam->transform().position(), actor->transform().position()); }
    bool facesActor() const {
        Vec3 toActor = (actor->transform().position() - cam->transform().position()).normalized();
        return approximately(cam->transform().forward(), toActor, 1e-3f);
    }

    GameObject* cam = nullptr;
    CutsceneManager* shot = nullptr;
    GameObject* actor = nullptr;
    GameObject* start = nullptr;
};

TEST_F(CutsceneTest, TheCameraStartsAtTheQuestsPointWithItsOwnRotation) {
    Quat authored = cam->transform().rotation();
    shot->StartCutscene(kQuest, 3);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(shot->questNo, kQuest);
    EXPECT_TRUE(shot->started);
    EXPECT_EQ(cam->transform().position(), start->transform().position());
    EXPECT_TRUE(approximately(cam->transform().forward(), authored * Vec3::forward(), 1e-6f));
}

TEST_F(CutsceneTest, TheOpeningMovesForTwoAndAHalfSecondsHoldsForOneAndSwitchesOff) {
    shot->StartCutscene(kQuest, 3);
    float before = distanceToActor();
    runFor(1);
    EXPECT_TRUE(facesActor());
    EXPECT_NEAR(before - distanceToActor(), 2.0f, 1e-3f);  // speed 2 for 1 second, straight at the actor

    runFor(1.5f);
    EXPECT_FALSE(shot->started);
    EXPECT_NEAR(before - distanceToActor(), 5.0f, 1e-3f);
    Vec3 held = cam->transform().position();
    runFor(0.9f);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(cam->transform().position(), held);
    runFor(0.1f);  // 3.5 seconds after the start
    EXPECT_FALSE(cam->activeSelf());
}

TEST_F(CutsceneTest, TheCameraFollowsTheActorWithItsEyesEachFrame) {
    shot->StartCutscene(kQuest, 3);
    runFor(0.5f);
    actor->transform().setPosition({-20, 5, 30});
    step();
    EXPECT_TRUE(facesActor());
}

TEST_F(CutsceneTest, AnOpeningShorterThanHalfASecondStopsTheCameraAtOnce) {
    shot->StartCutscene(kQuest, 0.2f);
    step();
    EXPECT_FALSE(shot->started);
    Vec3 held = cam->transform().position();
    runFor(0.9f);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(cam->transform().position(), held);
    runFor(0.1f);
    EXPECT_FALSE(cam->activeSelf());
}

// The level's opening waits on the cutscene's call returning, so a quest without a shot says so
// and returns, with the camera left off.
TEST_F(CutsceneTest, AQuestWithoutAShotIsAnErrorLineAndNothingRuns) {
    for (int quest : {12, 10, -1}) {
        shot->StartCutscene(quest, 3);
        EXPECT_TRUE(loggedError("no cutscene shot for quest " + std::to_string(quest) + "; the opening goes on without one"));
        EXPECT_FALSE(shot->started);
        EXPECT_FALSE(cam->activeSelf());
    }
    runFor(1);
}

// The actor was never placed: the creeping camera fails every frame, and says so once.
TEST_F(CutsceneTest, AShotWithoutItsActorIsOneErrorLineForTheWholeOpening) {
    shot->scene[kQuest].actor = nullptr;
    shot->StartCutscene(kQuest, 3);
    runFor(3);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(errorLines()[0], "CutsceneManager on \"CutSceneCam\": Update: empty reference to GameObject");
}

}  // namespace
