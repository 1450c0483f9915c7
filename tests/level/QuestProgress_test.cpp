// The follower of the level controller: its time, the player it picks and the orbit camera.
#include <cmath>

#include <gmock/gmock.h>

#include "level/LevelWorld.h"
#include "level/QuestProgress.h"

namespace wl::test {
namespace {

using ::testing::ElementsAre;

// Adds a follower, its orbit camera and a third character to each level through the author hook,
// so they exist before the controller starts. Each startLevel runs the hook again and points the
// handles at the new objects.
class QuestProgressTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        author = [this](QuestManager& qm) {
            follower = &GameObject::create("QuestProgress").AddComponent<QuestProgress>();
            follower->questPrefab = &qm.gameObject();
            rotCam = &GameObject::create("RotCam");
            rotCam->SetActive(false);
            // With a player at the origin, this is an orbit of radius 10 at height 2.
            rotCam->transform().setPosition({10, 2, 0});
            follower->RotCam = rotCam;
            third = &GameObject::create("third");
            follower->playerList = {characters[0], characters[1], third};
            // Runs last, so a test can override anything set above.
            authorFollower(*follower);
        };
    }
    // Does nothing by default. It must hold some callable, because calling an empty std::function
    // throws.
    std::function<void(QuestProgress&)> authorFollower = [](QuestProgress&) {};
    Ref<QuestProgress> follower;
    Ref<GameObject> rotCam, third;
};

TEST_F(QuestProgressTest, StartsAtNormalSpeedAndMirrorsTheControllersTime) {
    Time::setTimeScale(0.5f);
    startLevel(0, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_DOUBLE_EQ(follower->getTime(), 117);
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestProgressTest, FollowsTheLastActiveCharacterPickedOnTheFirstFrame) {
    struct Case {
        bool active[3];
        const char* player;
    };
    // The last active entry of the list wins, so {true, true, false} gives "owner". With none
    // active, the authored player stays.
    for (const Case c : {Case{{true, true, true}, "third"}, Case{{true, true, false}, "owner"},
                         Case{{true, false, false}, "kitten"}, Case{{false, false, false}, "authored"}}) {
        authorFollower = [&](QuestProgress& f) {
            f.player = &GameObject::create("authored");
            for (int i = 0; i < 3; ++i) f.playerList[i]->SetActive(c.active[i]);
        };
        startLevel(0, 0);
        EXPECT_FALSE(follower->startFollow);
        EXPECT_EQ(follower->player->name(), c.player);
        // A later activation must not change the choice, even though this entry would now win.
        third->SetActive(true);
        step();
        EXPECT_EQ(follower->player->name(), c.player) << "picked once";
    }
}

TEST_F(QuestProgressTest, OrbitCameraCirclesThePlayerWhileTheControllerSaysSo) {
    authorFollower = [](QuestProgress& f) { f.player = f.playerList[0]; };
    startLevel(1, 0);
    characters[0]->transform().setPosition({0, 0, 0});
    step();
    EXPECT_FALSE(rotCam->activeSelf());
    // The controller's flag is what switches the orbit camera on; it was off until now.
    controller().timeDeath = true;
    runFor(0.9f);
    EXPECT_TRUE(rotCam->activeSelf());
    runFor(0.1f);
    const Vec3 at = rotCam->transform().position();
    EXPECT_NEAR(at.y, 2, 1e-4);
    EXPECT_NEAR(std::hypot(at.x, at.z), 10, 1e-3) << "the distance to the player is kept";
    // The camera starts on the x axis at angle 0, so after 0.9 + 0.1 s it should have turned 100
    // degrees. The absolute value below accepts either direction.
    const float degrees = std::atan2(-at.z, at.x) * 180 / 3.14159265f;
    EXPECT_NEAR(std::fabs(degrees), 100, 0.5) << "100 degrees per second";
    const Vec3 toPlayer = (Vec3{0, 0, 0} - at).normalized();
    // The dot product of two unit vectors is 1 when they point the same way.
    EXPECT_GT(rotCam->transform().forward().dot(toPlayer), 0.999f) << "still looking at the player";
}

TEST_F(QuestProgressTest, StartsQuestsThroughTheController) {
    startLevel(0, 0);
    follower->startQuest(6);
    EXPECT_EQ(follower->GetQuestID(), 6);
    // The quest started through the follower must be the controller's quest too, not a number kept
    // by the follower alone.
    EXPECT_EQ(controller().getQuestID(), 6);
    EXPECT_TRUE(zones[6]->activeSelf());
}

}  // namespace
}  // namespace wl::test
