// Hands, feet and gaze placed on their targets in the animator's IK pass.
#include "presentation/UseIK.h"

#include "platform/media/Animator.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Holds one girl with an Animator and the UseIK component, plus seven target transforms. A typical
// test sets switches on `ik`, steps a frame so that the IK pass runs, and reads the resulting
// weights and positions back from the animator.
class UseIKTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            GameObject& girl = GameObject::create("girl");
            animator = &girl.AddComponent<Animator>();
            ik = &girl.AddComponent<UseIK>();
            float x = 0;
            for (const char* name : {"leftHand", "rightHand", "leftFoot", "rightFoot", "phone", "cupL", "cupR"}) {
                GameObject& t = GameObject::create(name);
                // x grows by one per target, so leftHand stands at x 1 turned 10 degrees and cupR
                // at x 7 turned 70. No two targets share a position, so a goal put on the wrong
                // one is noticed.
                t.transform().setPosition({x += 1, 1, 0});
                t.transform().setEulerAngles({0, 10 * x, 0});
                targets.push_back(&t.transform());
            }
            ik->m_LeftHPosition = targets[0];
            ik->m_RightHPosition = targets[1];
            ik->m_LeftFPosition = targets[2];
            ik->m_RightFPosition = targets[3];
            ik->m_LookAtObject = targets[4];
            // Pair 0 holds cupL and cupR. Pair 1 has an empty left entry and cupL on the right,
            // for the test of partly filled pairs.
            ik->bodyTransform = {HandPair{targets[5], targets[6]}, HandPair{{}, targets[5]}};
        });
    }
    // Needs both weights at full and the position within 1e-4 of the target. Rotation values are
    // not compared here, only their weight.
    bool placedAt(AvatarIKGoal goal, const Ref<Transform>& at) const {
        return animator->GetIKPositionWeight(goal) == 1 && animator->GetIKRotationWeight(goal) == 1 &&
               (animator->GetIKPosition(goal) - at->position()).length() < 1e-4f;
    }
    // Judged by the weights alone; a position still stored in the goal does not matter.
    bool free(AvatarIKGoal goal) const {
        return animator->GetIKPositionWeight(goal) == 0 && animator->GetIKRotationWeight(goal) == 0;
    }
    Ref<Animator> animator;
    Ref<UseIK> ik;
    std::vector<Ref<Transform>> targets;
};

TEST_F(UseIKTest, HandsComeFirstEvenWithTheFeetAsked) {
    ik->useHand = true;
    // useHandNFoot alone would place the feet as well, but useHand takes precedence, so their
    // weights stay at 0.
    ik->useHandNFoot = true;
    step();
    EXPECT_TRUE(placedAt(AvatarIKGoal::LeftHand, targets[0]));
    EXPECT_TRUE(placedAt(AvatarIKGoal::RightHand, targets[1]));
    EXPECT_TRUE(free(AvatarIKGoal::LeftFoot));
    EXPECT_TRUE(free(AvatarIKGoal::RightFoot));
}

TEST_F(UseIKTest, HandsAndFeetAreAllPlaced) {
    ik->useHandNFoot = true;
    step();
    EXPECT_TRUE(placedAt(AvatarIKGoal::LeftHand, targets[0]));
    EXPECT_TRUE(placedAt(AvatarIKGoal::RightHand, targets[1]));
    EXPECT_TRUE(placedAt(AvatarIKGoal::LeftFoot, targets[2]));
    EXPECT_TRUE(placedAt(AvatarIKGoal::RightFoot, targets[3]));
    // The fourth target is turned 40 degrees, so this shows that the rotation is copied along with
    // the position.
    EXPECT_EQ(animator->GetIKRotation(AvatarIKGoal::RightFoot).eulerAngles().y, targets[3]->rotation().eulerAngles().y);
}

TEST_F(UseIKTest, ASelfieLooksAtThePhoneWithTheRightHandOnItsTarget) {
    ik->isSelfie = true;
    ik->lookingAt = true;
    step();
    EXPECT_EQ(animator->lookAtWeight(), 1);
    EXPECT_NEAR((animator->lookAtPosition() - targets[4]->position()).length(), 0, 1e-4f);
    EXPECT_TRUE(placedAt(AvatarIKGoal::RightHand, targets[1]));
    EXPECT_TRUE(free(AvatarIKGoal::LeftHand));
}

TEST_F(UseIKTest, NothingSetReleasesTheHandsAndTheGazeButNotTheFeet) {
    ik->lookingAt = true;
    ik->useHandNFoot = true;
    // The first frame places hands, feet and gaze, so that the second has something to release.
    step();
    ik->lookingAt = false;
    ik->useHandNFoot = false;
    step();
    EXPECT_TRUE(free(AvatarIKGoal::LeftHand));
    EXPECT_TRUE(free(AvatarIKGoal::RightHand));
    EXPECT_EQ(animator->lookAtWeight(), 0);
    // With the switches off, the step clears the weights of the hands and the gaze only. Feet
    // placed earlier stay on their targets until something else changes their weights.
    EXPECT_TRUE(placedAt(AvatarIKGoal::LeftFoot, targets[2])) << "goals not named are not touched";
}

TEST_F(UseIKTest, PairsReplaceOnlyTheTargetsTheyHold) {
    // No step is needed: the target references change within the call itself, and the animator is
    // not involved.
    ik->SetPair(1);
    EXPECT_EQ(ik->m_LeftHPosition.get(), targets[0].get()) << "an empty left entry leaves the left hand";
    EXPECT_EQ(ik->m_RightHPosition.get(), targets[5].get());
    // Feet take their pairs from the same bodyTransform list as the hands, so pair 0 puts cupL and
    // cupR on the feet.
    ik->SetfootPair(0);
    EXPECT_EQ(ik->m_LeftFPosition.get(), targets[5].get());
    EXPECT_EQ(ik->m_RightFPosition.get(), targets[6].get());
}

TEST_F(UseIKTest, ANumberWithoutAPairChangesNothing) {
    // The list holds pairs 0 and 1, so 2 is the first number past the end and -1 lies before the
    // start. Both must be ignored without an error line.
    for (int pairNo : {2, -1}) {
        ik->SetPair(pairNo);
        ik->SetfootPair(pairNo);
    }
    EXPECT_EQ(ik->m_LeftHPosition.get(), targets[0].get());
    EXPECT_EQ(ik->m_RightFPosition.get(), targets[3].get());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(UseIKTest, ASwitchedOffStepPlacesNothing) {
    ik->useHand = true;
    ik->setEnabled(false);
    step();
    EXPECT_TRUE(free(AvatarIKGoal::LeftHand));
}

}  // namespace
