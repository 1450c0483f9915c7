/*
 * Drives an Animator by its parameters, states, layers and inverse kinematics goals, and reads
 * back what it recorded. The controller asset supplies the list of states, the declared parameters
 * and the bools that start true, while the Animator keeps the current values. Setting a controller
 * discards those values, even when it is the same asset again. Requests for a state that a
 * controller with states does not list are logged and change nothing. Most checks read the
 * Animator right after the call, without stepping a frame.
 */
#include "platform/media/Animator.h"

#include <memory>

#include "platform/core/Engine.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Returns the asset as const, so a test that needs other fields must edit a copy before handing it
// over.
std::shared_ptr<const AnimatorController> controller(const std::string& name, std::vector<std::string> states,
                                                     std::vector<std::string> parameters = {}) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->states = std::move(states);
    c->parameters = std::move(parameters);
    return c;
}

class AnimatorTest : public WorldTest {
protected:
    // The default argument is evaluated on each call, so animators built without an argument do
    // not share a controller. A null asset is allowed and gives an Animator without a controller.
    Animator& animator(std::shared_ptr<const AnimatorController> asset = controller("Cat", {"Idle", "Walk", "Jump"})) {
        Animator* made = nullptr;
        build([&] {
            made = &GameObject::create("cat").AddComponent<Animator>();
            // Set inside build, so the controller is in place when the Animator starts and picks
            // its first state.
            made->runtimeAnimatorController = std::move(asset);
        });
        return *made;
    }
};

TEST_F(AnimatorTest, ParametersReadBackByKindAndOtherKindsReadAsUnset) {
    Animator& a = animator();
    a.SetBool("Walk", true);
    a.SetFloat("Speed", 2.5f);
    a.SetInteger("Level", 3);
    EXPECT_TRUE(a.GetBool("Walk"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(a.GetInteger("Level"), 3);
    EXPECT_FALSE(a.GetBool("Never"));
    // "Walk" holds a bool here. Reading it as a float gives 0, the same as a name never set, with
    // no conversion from true to 1.
    EXPECT_EQ(a.GetFloat("Walk"), 0);
    EXPECT_EQ(a.GetInteger("Speed"), 0);
    EXPECT_FALSE(a.GetBool("Level"));

    // Setting a name with another kind replaces it.
    a.SetFloat("Walk", 1.5f);
    EXPECT_FALSE(a.GetBool("Walk"));
    EXPECT_FLOAT_EQ(a.GetFloat("Walk"), 1.5f);
}

TEST_F(AnimatorTest, ParametersTheControllerDoesNotDeclareAreKeptSilently) {
    Animator& a = animator(controller("Cat", {"Idle"}, {"Walk"}));
    // The controller declares only "Walk". Other names are stored all the same, and no log line is
    // written.
    a.SetBool("Sit", true);
    a.SetTrigger("Meow");
    EXPECT_TRUE(a.GetBool("Sit"));
    EXPECT_TRUE(a.triggerSet("Meow"));
    EXPECT_TRUE(LogSinks::captured().empty());
}

TEST_F(AnimatorTest, BoolsTheControllerStartsTrueReadTrueUntilSetAndComeBackWithAFreshController) {
    // Copies the const asset into a mutable one to fill boolsOn, then shares it as const again.
    auto edited = std::make_shared<AnimatorController>(*controller("Walking", {"Walk"}, {"walk", "run"}));
    edited->boolsOn = {"walk"};
    const std::shared_ptr<const AnimatorController> walking = edited;
    Animator& a = animator(walking);
    EXPECT_TRUE(a.GetBool("walk"));
    EXPECT_FALSE(a.GetBool("run"));
    // The value is overridden in the Animator and not in the asset, which is why setting the same
    // controller again brings true back.
    a.SetBool("walk", false);
    EXPECT_FALSE(a.GetBool("walk"));
    a.setController(walking);
    EXPECT_TRUE(a.GetBool("walk"));
    a.setController(controller("Resting", {"Sit"}));
    EXPECT_FALSE(a.GetBool("walk"));
}

TEST_F(AnimatorTest, TriggerStaysSetAcrossFramesUntilReset) {
    Animator& a = animator();
    a.SetTrigger("Jump");
    // No frame consumes the trigger: it stays set until ResetTrigger.
    step(5);
    EXPECT_TRUE(a.triggerSet("Jump"));
    a.SetTrigger("Jump");
    // The count goes up with each SetTrigger call, even when the trigger is already set, and a
    // reset does not lower it.
    EXPECT_EQ(a.triggerCount("Jump"), 2);
    a.ResetTrigger("Jump");
    EXPECT_FALSE(a.triggerSet("Jump"));
    EXPECT_EQ(a.triggerCount("Jump"), 2);
    // Resetting a name that was never set is harmless and leaves its count at 0.
    a.ResetTrigger("Land");
    EXPECT_FALSE(a.triggerSet("Land"));
    EXPECT_EQ(a.triggerCount("Land"), 0);
}

TEST_F(AnimatorTest, StartsInTheControllersFirstStateAndPlaysPerLayer) {
    Animator& a = animator();
    EXPECT_EQ(a.currentState(), "Idle");
    // Only the base layer starts in a state. Other layers stay empty until something is played on
    // them.
    EXPECT_EQ(a.currentState(1), "");
    a.Play("Walk");
    a.Play("Jump", 1);
    EXPECT_EQ(a.currentState(0), "Walk");
    EXPECT_EQ(a.currentState(1), "Jump");
    a.Play("Idle", -1);  // any negative layer is the base layer
    EXPECT_EQ(a.currentState(0), "Idle");
    EXPECT_EQ(a.currentState(1), "Jump");
}

TEST_F(AnimatorTest, ALayerPlaysTheClipOfItsStateOnlyWhileTheAnimatorRuns) {
    Animator& a = animator();
    EXPECT_EQ(a.playingClipCount(0), 1) << "the controller's first state";
    EXPECT_EQ(a.playingClipCount(1), 0);
    a.Play("Jump", 1);
    EXPECT_EQ(a.playingClipCount(1), 1);
    // Disabling the component and deactivating its object both bring the count to 0. The component
    // is enabled again in between, so that the second check depends on the object alone.
    a.setEnabled(false);
    EXPECT_EQ(a.playingClipCount(0), 0);
    a.setEnabled(true);
    a.gameObject().SetActive(false);
    EXPECT_EQ(a.playingClipCount(0), 0);
    EXPECT_EQ(animator(nullptr).playingClipCount(0), 0) << "no controller, no state";
}

TEST_F(AnimatorTest, UnknownStateIsAnErrorLineAndKeepsTheState) {
    Animator& a = animator();
    a.Play("Walk");
    a.Play("Fly");
    a.CrossFade("Swim", 0.2f);
    EXPECT_EQ(a.currentState(), "Walk");
    // A rejected cross-fade is not recorded either, so there is still nothing to read.
    EXPECT_FALSE(a.lastCrossFade().has_value());
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"Animator on \"cat\": no state \"Fly\" in the controller",
                                                      "Animator on \"cat\": no state \"Swim\" in the controller"}));
}

TEST_F(AnimatorTest, WithoutDeclaredStatesAnyStatePlays) {
    // A missing controller and a controller without states behave alike: there is no list to check
    // a name against, so any name is accepted.
    for (auto asset : {std::shared_ptr<const AnimatorController>{}, controller("Bare", {})}) {
        Animator& a = animator(asset);
        EXPECT_EQ(a.currentState(), "");
        a.Play("Wave");
        EXPECT_EQ(a.currentState(), "Wave");
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(AnimatorTest, CrossFadesRecordTheTargetDurationClockAndLayer) {
    Animator& a = animator();
    a.CrossFade("Walk", 0.25f);
    // The target becomes the current state at once, without waiting for the fade to end.
    EXPECT_EQ(a.currentState(), "Walk");
    ASSERT_TRUE(a.lastCrossFade());
    EXPECT_EQ(a.lastCrossFade()->state, "Walk");
    EXPECT_FLOAT_EQ(a.lastCrossFade()->duration, 0.25f);
    // This flag tells the two calls apart: it is false after CrossFade and true after
    // CrossFadeInFixedTime.
    EXPECT_FALSE(a.lastCrossFade()->fixedTime);
    EXPECT_EQ(a.lastCrossFade()->layer, 0);

    a.CrossFadeInFixedTime("Jump", 0.5f, 2);
    EXPECT_EQ(a.currentState(2), "Jump");
    // The fade on layer 2 leaves the base layer in "Walk".
    EXPECT_EQ(a.currentState(0), "Walk");
    EXPECT_EQ(a.lastCrossFade()->state, "Jump");
    EXPECT_FLOAT_EQ(a.lastCrossFade()->duration, 0.5f);
    EXPECT_TRUE(a.lastCrossFade()->fixedTime);
    EXPECT_EQ(a.lastCrossFade()->layer, 2);

    // A plain Play is no cross-fade.
    a.Play("Idle");
    // The record still describes the last fade, from the earlier call on layer 2.
    EXPECT_EQ(a.lastCrossFade()->state, "Jump");
}

TEST_F(AnimatorTest, LayerWeightsDefaultAndClamp) {
    Animator& a = animator();
    EXPECT_EQ(a.GetLayerWeight(0), 1);
    EXPECT_EQ(a.GetLayerWeight(1), 0);
    struct Case {
        float set, read;
    };
    // Weights are clamped to 0 to 1: 1.5 reads back as 1 and -0.2 as 0.
    for (Case c : {Case{0.4f, 0.4f}, {1.5f, 1}, {-0.2f, 0}, {0, 0}}) {
        a.SetLayerWeight(1, c.set);
        EXPECT_FLOAT_EQ(a.GetLayerWeight(1), c.read) << "set " << c.set;
    }
    EXPECT_EQ(a.GetLayerWeight(0), 1);
}

TEST_F(AnimatorTest, IKGoalsAreRecordedEachOnItsOwn) {
    Animator& a = animator();
    const AvatarIKGoal goals[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                                  AvatarIKGoal::RightHand};
    // Every goal gets its own values, and all are written before any is read, so goals sharing
    // storage would show up. For i = 2, f is 3: position {3, 0, -3}, position weight 0.3, a turn
    // of 30 degrees and rotation weight 0.6.
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i + 1);
        a.SetIKPosition(goals[i], {f, 0, -f});
        a.SetIKPositionWeight(goals[i], f / 10);
        a.SetIKRotation(goals[i], Quat::euler(0, 10 * f, 0));
        a.SetIKRotationWeight(goals[i], f / 5);
    }
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(a.GetIKPosition(goals[i]), (Vec3{f, 0, -f}));
        EXPECT_FLOAT_EQ(a.GetIKPositionWeight(goals[i]), f / 10);
        EXPECT_EQ(a.GetIKRotation(goals[i]), Quat::euler(0, 10 * f, 0));
        EXPECT_FLOAT_EQ(a.GetIKRotationWeight(goals[i]), f / 5);
    }
    // Both weights are clamped to 0 to 1 as well.
    a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 3);
    a.SetIKRotationWeight(AvatarIKGoal::LeftHand, -1);
    EXPECT_EQ(a.GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    EXPECT_EQ(a.GetIKRotationWeight(AvatarIKGoal::LeftHand), 0);

    a.SetLookAtPosition({1, 2, 3});
    a.SetLookAtWeight(0.7f);
    EXPECT_EQ(a.lookAtPosition(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a.lookAtWeight(), 0.7f);
}

TEST_F(AnimatorTest, ANewControllerStartsFresh) {
    Animator& a = animator();
    // Gives each kind of recorded state a value other than its default, so that the checks below
    // can tell a reset from a value never touched.
    a.SetBool("Walk", true);
    a.SetTrigger("Jump");
    a.Play("Walk");
    a.Play("Jump", 1);
    a.CrossFade("Walk", 0.1f);
    a.SetLayerWeight(1, 0.5f);
    a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    a.SetLookAtWeight(1);

    a.setController(controller("Kitten", {"Sleep", "Play"}));
    EXPECT_EQ(a.runtimeAnimatorController->name, "Kitten");
    EXPECT_FALSE(a.GetBool("Walk"));
    EXPECT_FALSE(a.triggerSet("Jump"));
    // The base layer moves to the first state of the new controller, while layer 1 becomes empty
    // again.
    EXPECT_EQ(a.currentState(), "Sleep");
    EXPECT_EQ(a.currentState(1), "");
    EXPECT_FALSE(a.lastCrossFade());
    EXPECT_EQ(a.GetLayerWeight(1), 0);
    EXPECT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_EQ(a.lookAtWeight(), 0);
}

TEST_F(AnimatorTest, DescribesStateAndParametersInTheOrderFirstSet) {
    Animator& a = animator();
    a.SetBool("Walk", true);
    a.SetFloat("Speed", 2);
    a.SetInteger("Level", 3);
    a.SetTrigger("Jump");
    a.SetTrigger("Land");
    a.ResetTrigger("Land");
    a.SetFloat("Blend", 0.25f);
    // "Land" was reset and is left out, while "Jump" shows as set. Floats keep at least one
    // decimal, so 2 prints as 2.0, but the integer prints as 3.
    EXPECT_EQ(a.describeState(), "state Idle, Walk=true, Speed=2.0, Level=3, Jump=set, Blend=0.25");
    a.Play("Walk", 1);
    a.SetBool("Walk", false);
    // "Walk" keeps its first place although it was set again last. A further layer is listed once
    // it has a state.
    EXPECT_EQ(a.describeState(), "state Idle, layer 1 Walk, Walk=false, Speed=2.0, Level=3, Jump=set, Blend=0.25");
    EXPECT_EQ(animator(nullptr).describeState(), "state none");
}

}  // namespace
