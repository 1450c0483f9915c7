// Weak creatures on open ground: they flee from players in range, are knocked back by a hit, and
// wander at random while at rest.
#include "creatures/WeakAI.h"

#include <memory>
#include <set>
#include <string>

#include "creatures/WeakPatrollingAI.h"
#include "platform/core/Random.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/physics/CharacterController.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

AssetRef<AnimationClip> clip(const std::string& name) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->loop = true;
    return AssetRef<AnimationClip>(c);
}

float yawOf(const Ref<GameObject>& object) { return object->transform().eulerAngles().y; }

// Degrees from `a` to `b` the shorter way, 0..180.
float yawBetween(float a, float b) { return std::abs(deltaAngle(a, b)); }

class WeakAITest : public WorldTest {
protected:
    // A creature at the origin facing +z, its model a child with legacy clips; `wanders` adds
    // WeakPatrollingAI.
    void buildCreature(bool wanders = false, bool animController = false) {
        build([&] {
            GameObject& root = GameObject::create("mouse");
            root.setTag("Enemy");
            auto& body = root.AddComponent<CharacterController>();
            body.radius = 0.25f;
            body.height = 0.5f;
            body.center = {0, 0.25f, 0};
            model = &GameObject::create("mouseModel", &root);
            ai = &root.AddComponent<WeakAI>();
            ai->mainModel = model;
            if (animController) {
                auto controller = std::make_shared<AnimatorController>();
                controller->parameters = {"hurt", "run"};
                model->AddComponent<Animator>().setController(AssetRef<AnimatorController>(controller));
                ai->useAnimController = true;
            } else {
                clips = &model->AddComponent<Animation>();
                clips->playAutomatically = false;
                clips->clips = {clip("idle"), clip("run"), clip("hurt")};
                ai->idleAnimation = clips->clips[0];
                ai->movingAnimation = clips->clips[1];
                ai->hurtAnimation = clips->clips[2];
            }
            if (wanders) patrol = &root.AddComponent<WeakPatrollingAI>();
            creature = root;
        });
    }
    static GameObject& player(Vec3 at) {
        GameObject& p = GameObject::create("player");
        p.setTag("Player");
        p.transform().setPosition(at);
        p.AddComponent<SphereCollider>().radius = 0.3f;
        return p;
    }
    Vec3 position() const { return creature->transform().position(); }

    Ref<GameObject> creature, model;
    Ref<WeakAI> ai;
    Ref<WeakPatrollingAI> patrol;
    Ref<Animation> clips;
};

TEST_F(WeakAITest, StandsIdleUntilAPlayerComesIntoRange) {
    buildCreature();
    step();
    EXPECT_EQ(ai->followState, AIState::Idle);
    EXPECT_TRUE(clips->IsPlaying("idle"));
    EXPECT_EQ(clips->layer("hurt"), 10);
    player({0, 0, 16});  // beyond the 15-unit sphere
    runFor(1);
    EXPECT_EQ(ai->followState, AIState::Idle);
    EXPECT_EQ(position(), Vec3{});
    EXPECT_FALSE(ai->followTarget);
}

TEST_F(WeakAITest, APlayerInRangeMakesItTurnRoundAndRunBackForFourSeconds) {
    buildCreature();
    GameObject& seen = player({0, 0, 10});
    step();
    EXPECT_EQ(ai->followState, AIState::Moving);
    EXPECT_TRUE(ai->fleeing());
    EXPECT_EQ(ai->followTarget.get(), &seen.transform());
    EXPECT_NEAR(yawBetween(yawOf(model), 0), 180, 1e-3f);
    EXPECT_TRUE(clips->IsPlaying("run"));
    EXPECT_FLOAT_EQ(clips->lastFadeLength(), 0.2f);
    EXPECT_EQ(yawOf(creature), 0);  // the root keeps its heading

    runFor(3.9f);
    EXPECT_TRUE(ai->fleeing());
    runFor(0.2f);
    EXPECT_FALSE(ai->fleeing());
    EXPECT_EQ(ai->followState, AIState::Idle);
    EXPECT_NEAR(yawBetween(yawOf(model), 0), 0, 1e-3f);
    EXPECT_TRUE(clips->IsPlaying("idle"));
    // 4 units per second for 4 seconds, straight back from the player, and out of range.
    EXPECT_NEAR(position().z, -16, 0.1f);
    EXPECT_NEAR(position().x, 0, 1e-3f);
    runFor(1);
    EXPECT_EQ(ai->followState, AIState::Idle);
}

TEST_F(WeakAITest, APlayerWhoStaysInRangeIsFledAgainOnTheFrameAfterTheFlight) {
    buildCreature();
    ai->detectRange = 100;
    player({0, 0, 10});
    step();
    runFor(4);
    ASSERT_FALSE(ai->fleeing());
    step();
    EXPECT_TRUE(ai->fleeing());
}

// With allowTurn the creature runs back, left or right of its root's heading, its model turned
// to face the way it runs.
TEST_F(WeakAITest, TurningFlightsRunBackLeftOrRightFacingTheWayTheyGo) {
    Random::seed(7);
    buildCreature();
    ai->allowTurn = true;
    ai->detectRange = 1000;
    creature->transform().setEulerAngles({0, 90, 0});  // root heading +x
    player({0, 0, 3});
    std::set<int> turns;
    step();
    for (int flight = 0; flight < 12; ++flight) {
        ASSERT_TRUE(ai->fleeing());
        const Vec3 from = position();
        const float modelYaw = yawOf(model);
        runFor(1);
        const Vec3 way = (position() - from).normalized();
        EXPECT_TRUE(approximately(model->transform().forward(), way, 0.02f)) << "flight " << flight;
        const int turn = static_cast<int>(std::lround(deltaAngle(90, modelYaw)));
        turns.insert(turn == -180 ? 180 : turn);
        runFor(2.95f);
        while (ai->fleeing()) step();
        EXPECT_NEAR(yawBetween(yawOf(model), 90), 0, 1e-2f);
        step();  // the player is still in range: the next flight
    }
    EXPECT_EQ(turns, (std::set<int>{-90, 90, 180}));
}

// Two player colliders found at once would start two flights, turning the model twice over.
TEST_F(WeakAITest, TwoPlayersFoundInOneFrameStartOneFlight) {
    buildCreature();
    player({1, 0, 8});
    player({-1, 0, 8});
    step();
    EXPECT_NEAR(yawBetween(yawOf(model), 0), 180, 1e-3f);
    runFor(4.1f);
    EXPECT_FALSE(ai->fleeing());
    EXPECT_NEAR(yawBetween(yawOf(model), 0), 0, 1e-3f);
    EXPECT_NEAR(position().z, -16, 0.1f);
}

TEST_F(WeakAITest, AFlinchKnocksItBackBrieflyAndLeavesItShakenUntilItsNextFlightEnds) {
    buildCreature(true);
    creature->transform().setEulerAngles({0, 90, 0});
    runFor(1);  // standing, half-way through its standing phase
    ai->Flinch({5, 5, 5});
    EXPECT_TRUE(ai->flinch);
    EXPECT_EQ(ai->followState, AIState::Moving);
    EXPECT_TRUE(clips->IsPlaying("run"));  // the hurt clip, then the fade to running
    runFor(0.1f);
    EXPECT_TRUE(ai->flinch);
    runFor(0.15f);
    EXPECT_FALSE(ai->flinch);
    // 6 units per second along the root's back (-x here) for 0.2 s.
    EXPECT_NEAR(position().x, -1.2f, 0.1f);
    EXPECT_NEAR(position().z, 0, 1e-3f);
    // Shaken: no motion and no wandering, well past the end of the standing phase.
    const Vec3 shaken = position();
    runFor(3);
    EXPECT_EQ(ai->followState, AIState::Moving);
    EXPECT_FALSE(patrol->walking());
    EXPECT_EQ(position(), shaken);
    // The next detection starts a flight, whose end rests it.
    GameObject& cat = player(shaken + Vec3{0, 0, 10});
    step();
    EXPECT_TRUE(ai->fleeing());
    cat.transform().setPosition({100, 0, 100});
    runFor(4.1f);
    EXPECT_FALSE(ai->fleeing());
    EXPECT_EQ(ai->followState, AIState::Idle);
}

TEST_F(WeakAITest, AStableCreatureIgnoresFlinches) {
    buildCreature();
    ai->stability = true;
    ai->Flinch({});
    EXPECT_FALSE(ai->flinch);
    EXPECT_EQ(ai->followState, AIState::Idle);
    runFor(0.5f);
    EXPECT_EQ(position(), Vec3{});
    EXPECT_TRUE(clips->IsPlaying("idle"));
}

// The flight's motion wins; the knock-back only sets its flags, and the flight's end rests it.
TEST_F(WeakAITest, AFlinchDuringAFlightLeavesTheFlightAsItIs) {
    buildCreature();
    player({0, 0, 10});
    step();
    runFor(1);
    ai->Flinch({});
    runFor(0.3f);
    EXPECT_FALSE(ai->flinch);
    EXPECT_EQ(ai->followState, AIState::Moving);
    EXPECT_NEAR(position().x, 0, 1e-3f);
    runFor(2.8f);
    EXPECT_FALSE(ai->fleeing());
    EXPECT_EQ(ai->followState, AIState::Idle);
    EXPECT_NEAR(position().z, -16, 0.1f);
}

TEST_F(WeakAITest, InControllerModeHurtMirrorsTheFlinchAndRunTheWalks) {
    buildCreature(true, true);
    Animator& animator = *model->GetComponent<Animator>();
    ai->Flinch({});
    step();
    EXPECT_TRUE(animator.GetBool("hurt"));
    runFor(0.25f);
    EXPECT_FALSE(animator.GetBool("hurt"));
    runFor(2);
    EXPECT_TRUE(patrol->walking());
    EXPECT_TRUE(animator.GetBool("run"));
    runFor(3);
    EXPECT_FALSE(patrol->walking());
    EXPECT_FALSE(animator.GetBool("run"));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(WeakAITest, WanderingStandsTwoSecondsThenWalksThreeInAWholeDegreeHeading) {
    Random::seed(3);
    buildCreature(true);
    runFor(1.95f);
    EXPECT_FALSE(patrol->walking());
    EXPECT_EQ(position(), Vec3{});
    runFor(0.1f);
    ASSERT_TRUE(patrol->walking());
    EXPECT_TRUE(clips->IsPlaying("run"));
    const float heading = yawOf(creature);
    EXPECT_NEAR(heading, std::round(heading), 1e-3f);
    const Vec3 start = position();
    runFor(2.9f);
    EXPECT_TRUE(patrol->walking());
    runFor(0.1f);
    EXPECT_FALSE(patrol->walking());
    EXPECT_TRUE(clips->IsPlaying("idle"));
    // 4 units per second along the heading for 3 seconds.
    const Vec3 walked = position() - start;
    EXPECT_NEAR(walked.length(), 12, 0.15f);
    EXPECT_TRUE(approximately(walked.normalized(), creature->transform().forward(), 1e-3f));
}

// The flight freezes the walk, phase and timer; afterwards the walk goes on along the root's
// heading, which the flight did not change.
TEST_F(WeakAITest, AWalkingCreatureFleesAndThenWalksOnForTheRestOfItsPhase) {
    buildCreature(true);
    runFor(2.05f);
    ASSERT_TRUE(patrol->walking());
    runFor(1);  // a third of the walk
    const float heading = yawOf(creature);
    GameObject& seen = player(position() + creature->transform().forward() * 5);
    step();
    ASSERT_TRUE(ai->fleeing());
    seen.SetActive(false);
    runFor(4.05f);
    ASSERT_FALSE(ai->fleeing());
    EXPECT_TRUE(patrol->walking());
    EXPECT_NEAR(yawBetween(yawOf(creature), heading), 0, 1e-3f);
    const Vec3 resumed = position();
    runFor(1.9f);
    EXPECT_TRUE(patrol->walking());
    runFor(0.15f);
    EXPECT_FALSE(patrol->walking());
    EXPECT_NEAR((position() - resumed).length(), 8, 0.3f);
}

TEST_F(WeakAITest, ClipsTheContentLeftUnsetAreSkipped) {
    buildCreature(true);
    ai->movingAnimation = nullptr;  // before the components start and copy them
    ai->idleAnimation = nullptr;
    player({0, 0, 30});
    runFor(2.1f);
    EXPECT_TRUE(patrol->walking());
    runFor(3);
    EXPECT_FALSE(patrol->walking());
    creature->transform().setPosition({0, 0, 20});  // in range: a flight
    runFor(4.1f);
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(clips->isPlaying());
}

}  // namespace
