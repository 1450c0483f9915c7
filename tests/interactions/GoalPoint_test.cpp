/*
 * Checks the goal volume without a level around it. A ball rolls in under physics, and the tests
 * then look at the checkpoint and at the error log, where the attempt to report a win leaves a
 * line because there is no QuestManager.
 */
#include "interactions/GoalPoint.h"

#include "interactions/VolumeWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace wl;
using wl::test::VolumeWorld;

namespace {

class GoalPointTest : public VolumeWorld {
protected:
    void SetUp() override {
        VolumeWorld::SetUp();
        build([&] {
            checkpoint = &prop("checkpoint", true);
            volume("goal").AddComponent<GoalPoint>().checkpoint = checkpoint;
            player = &walker("kitten", "Player");
        });
    }

    // A ball that rolls into the goal from 4 units away.
    GameObject& rollBall(const std::string& tag) {
        GameObject* ball = nullptr;
        build([&] {
            ball = &GameObject::create(tag);
            ball->setTag(tag);
            ball->transform().setPosition({0, 0, -4});
            ball->AddComponent<SphereCollider>().radius = 0.3f;
            // Without gravity the ball keeps its height and rolls straight along z, with no floor
            // needed.
            ball->AddComponent<Rigidbody>().useGravity = false;
        });
        // At 4 units per second, one second takes the ball from z = -4 to about 0, the middle of
        // the goal.
        ball->GetComponent<Rigidbody>()->setVelocity({0, 0, 4});
        runFor(1);
        return *ball;
    }

    GameObject* checkpoint = nullptr;
    CharacterController* player = nullptr;
};

// The win itself is the level controller's; absent here, its report is the one error line.
TEST_F(GoalPointTest, TheBallRollingInHidesTheCheckpointAndReportsTheWin) {
    GameObject& ball = rollBall("ball");
    EXPECT_GT(ball.transform().position().z, -1.5f);
    EXPECT_FALSE(checkpoint->activeSelf());
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "GoalPoint on \"goal\": OnTriggerEnter: empty reference to QuestManager"}));
}

TEST_F(GoalPointTest, NeitherThePlayerNorAnotherPropScores) {
    visit(*player);
    // The capital B makes this a different tag from "ball", so the match must respect case.
    GameObject& crate = rollBall("Ball");
    // Shows that the crate really travelled into the goal, so the untouched checkpoint is not due
    // to a missed roll.
    EXPECT_GT(crate.transform().position().z, -1.5f);
    EXPECT_TRUE(checkpoint->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
