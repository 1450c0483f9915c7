/*
 * Tests the physics world directly through body ids, without game objects or frames. Bodies are
 * added from descriptions, moved by teleports, forces or gravity, and then read back through
 * poses, velocities, trigger events and queries. Trigger events appear only after a step, while
 * queries answer from the current placement with no step between. Expected values are worked out
 * from the 0.02 second step and the shapes' sizes, so changing either means recalculating them.
 * The last parts check the triangles exported for static colliders and the errors logged for bad
 * calls.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorldFixture.h"

using namespace wl;
using namespace wl::physics_test;

namespace {

// ---- Triggers ----

struct PairCase {
    const char* name;
    Motion firstMotion;
    bool firstTrigger;
    Motion secondMotion;
    bool secondTrigger;
    // True when at least one body is a trigger and at least one is not static. Two static bodies
    // report nothing even when one is teleported into the other.
    bool reports;
};

class TriggerPairs : public PhysicsWorldTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, TeleportingInAndOutRaisesEnterThenExitOnce) {
    const PairCase& c = GetParam();
    BodyId first = world.add(boxDesc({1, 1, 1}, c.firstMotion, c.firstTrigger), at({0, 0, 0}));
    BodyId second = world.add(boxDesc({1, 1, 1}, c.secondMotion, c.secondTrigger), at({10, 0, 0}));
    // Events name the trigger first and the other body second, whatever order they were added in.
    // When both are triggers, the moving one, added first in that case, takes the trigger's place.
    BodyId trigger = c.firstTrigger ? first : second;
    BodyId other = c.firstTrigger ? second : first;
    // The bodies start 10 apart, so this step shows that merely adding a pair raises nothing.
    EXPECT_TRUE(stepOnce().empty());

    // Unit cubes half a unit apart overlap by half, far from any doubt about touching.
    world.setPose(second, at({0.5f, 0, 0}));
    std::vector<TriggerEvent> expectEnter, expectExit;
    if (c.reports) {
        expectEnter = {{trigger, other, true}};
        expectExit = {{trigger, other, false}};
    }
    EXPECT_EQ(stepOnce(), expectEnter);
    EXPECT_TRUE(stepOnce().empty()) << "a pair enters once";

    world.setPose(second, at({10, 0, 0}));
    EXPECT_EQ(stepOnce(), expectExit);
    EXPECT_TRUE(stepOnce().empty()) << "a pair exits once";
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, TriggerPairs,
    ::testing::Values(PairCase{"StaticTriggerDynamicBody", Motion::Static, true, Motion::Dynamic, false, true},
                      PairCase{"StaticTriggerKinematicBody", Motion::Static, true, Motion::Kinematic, false, true},
                      PairCase{"KinematicTriggerStaticBody", Motion::Kinematic, true, Motion::Static, false, true},
                      PairCase{"DynamicTriggerStaticBody", Motion::Dynamic, true, Motion::Static, false, true},
                      PairCase{"KinematicTriggerStaticTrigger", Motion::Kinematic, true, Motion::Static, true, true},
                      PairCase{"StaticTriggerStaticBody", Motion::Static, true, Motion::Static, false, false},
                      PairCase{"StaticTriggerStaticTrigger", Motion::Static, true, Motion::Static, true, false},
                      PairCase{"NoTriggerDynamicStatic", Motion::Dynamic, false, Motion::Static, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, OnlyOverlapCountsAsTouching) {
    BodyId zone = world.add(boxDesc({2, 2, 2}, Motion::Static, true), at({0, 0, 0}));  // face at x = 1
    // The ball's surface reaches 0.5 from its centre, so contact with the face at 1 begins at x
    // 1.5. The two positions lie 0.01 on either side of that.
    BodyId ball = world.add(sphereDesc(0.5f, Motion::Kinematic), at({1.51f, 0, 0}));
    EXPECT_TRUE(stepCollecting(3).empty()) << "a hair's breadth apart is not inside";

    world.setPose(ball, at({1.49f, 0, 0}));

    EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{zone, ball, true}}));
}

// Touching is decided on the shapes as the narrow phase sees them: a box with its edges and corners
// rounded by its collision margin (0.04 here), spheres and capsules exact. Each case is placed just
// inside and just outside that reach; off an edge or a corner, the sharp box would still reach.
TEST_F(PhysicsWorldTest, TouchingFollowsTheShapesWithTheBoxesRoundedEdges) {
    BodyDesc ball = sphereDesc(0.5f, Motion::Kinematic);
    // Paired with a solid body, one side has to be a trigger for the overlap to be reported. The
    // ball is that side against the block, the small ball and the capsule; the zone is it against
    // the capsule.
    ball.trigger = true;
    BodyDesc smallBall = sphereDesc(0.3f, Motion::Kinematic);
    BodyDesc capsule;
    capsule.shape = {ShapeKind::Capsule, {}, {}, 0.5f, 2, 1};  // segment from -0.5 to 0.5
    capsule.motion = Motion::Kinematic;
    BodyDesc block = boxDesc({2, 2, 2});  // faces at 1
    BodyDesc zone = boxDesc({2, 2, 2}, Motion::Static, true);
    Quat turned = Quat::euler(20, 30, 0);
    // A quarter turn maps the cube onto itself, so this case must give the same limits as the
    // unturned box.
    Quat onItsSide = Quat::euler(90, 0, 0);
    // Lying along x, the capsule reaches down by its radius alone, so it touches the top at 1 +
    // 0.5 = 1.5 and not at 2.
    Quat lying = Quat::euler(0, 0, 90);
    // The fixed body sits at the origin with its turn, and the placed one goes to inside and then
    // to outside.
    struct Case {
        const char* name;
        BodyDesc fixed;
        Quat fixedTurn;
        BodyDesc placed;
        Vec3 inside, outside;
        Quat placedTurn = {};
    };
    // Off an edge, the rounding is centred at 1 - 0.04 = 0.96 and contact needs a distance of 0.5
    // + 0.04 = 0.54, so along the diagonal the limit is 0.96 + 0.54 / 1.414 = 1.342, between 1.33
    // and 1.35. A sharp edge would still touch at 1.35, its limit being 1.354. At a corner the
    // same sum with 1.732 gives 1.272. The upright capsule's lower segment end is 0.5 below its
    // centre, so y 1.83 puts that end at 1.33.
    const Case cases[] = {
        {"a ball off a box's face", block, {}, ball, {1.49f, 0, 0}, {1.51f, 0, 0}},
        {"a ball off a box's edge", block, {}, ball, {1.33f, 1.33f, 0}, {1.35f, 1.35f, 0}},
        {"a ball off a box's corner", block, {}, ball, {1.26f, 1.26f, 1.26f}, {1.28f, 1.28f, 1.28f}},
        {"a ball off a turned box's face", block, turned, ball, turned * Vec3{1.49f, 0, 0}, turned * Vec3{1.51f, 0, 0}},
        {"a ball off a turned box's corner", block, turned, ball, turned * Vec3{1.26f, 1.26f, 1.26f},
         turned * Vec3{1.28f, 1.28f, 1.28f}},
        {"a ball off a ball", smallBall, {}, ball, {0.79f, 0, 0}, {0.81f, 0, 0}},
        {"a ball beside a capsule", capsule, {}, ball, {0.99f, 0.3f, 0}, {1.01f, 0.3f, 0}},
        {"a ball over a capsule's cap", capsule, {}, ball, {0, 1.49f, 0}, {0, 1.51f, 0}},
        {"an upright capsule off a box's edge", zone, {}, capsule, {1.33f, 1.83f, 0}, {1.35f, 1.85f, 0}},
        {"an upright capsule off a box on its side", zone, onItsSide, capsule, {1.33f, 1.83f, 0}, {1.35f, 1.85f, 0}},
        {"a lying capsule on a box", zone, {}, capsule, {0, 1.49f, 0}, {0, 1.51f, 0}, lying},
    };
    for (const Case& c : cases) {
        for (bool inside : {true, false}) {
            // A new world for each placement keeps an earlier overlap from turning into an exit
            // event, which would also make the list non-empty.
            PhysicsWorld w;
            w.add(c.fixed, at({}, c.fixedTurn));
            w.add(c.placed, at(inside ? c.inside : c.outside, c.placedTurn));
            w.step(kStep);
            EXPECT_EQ(!w.triggerEvents().empty(), inside) << c.name << (inside ? ", inside" : ", outside");
        }
    }
}

TEST_F(PhysicsWorldTest, BodyFallingThroughATriggerEntersAndExitsOnceWithoutBeingStopped) {
    BodyId zone = world.add(boxDesc({2, 1, 2}, Motion::Static, true), at({0, 0, 0}));
    // The ball meets the zone after falling 2.25 units, at about 6.6 units a second or 0.13 a
    // step. That is small against the zone's height of 1, so no step can jump across it.
    BodyId ball = world.add(sphereDesc(0.25f, Motion::Dynamic), at({0, 3, 0}));

    std::vector<TriggerEvent> events = stepCollecting(100);

    std::vector<TriggerEvent> expected{{zone, ball, true}, {zone, ball, false}};
    EXPECT_EQ(events, expected);
    // Two seconds of free fall cover almost 20 units; a ball held up by the zone would still be
    // above -2.
    EXPECT_LT(world.pose(ball).position.y, -2);
}

// The ways a touching pair can end without either body moving, from each side of the pair.
enum class Leave { RemoveOther, RemoveTrigger, DisableOther, DisableTrigger };

class TriggerLeaving : public PhysicsWorldTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(TriggerLeaving, BodyGoneWhileTouchingRaisesExitAtTheNextStep) {
    BodyId zone = world.add(boxDesc({2, 2, 2}, Motion::Static, true), at({0, 0, 0}));
    // Boxes from boxDesc do not use gravity, so the crate stays inside the zone until the test
    // acts on it.
    BodyId crate = world.add(boxDesc({1, 1, 1}, Motion::Dynamic), at({0, 0, 0}));
    ASSERT_EQ(stepOnce(), (std::vector<TriggerEvent>{{zone, crate, true}}));

    switch (GetParam()) {
        case Leave::RemoveOther: world.remove(crate); break;
        case Leave::RemoveTrigger: world.remove(zone); break;
        case Leave::DisableOther: world.setEnabled(crate, false); break;
        case Leave::DisableTrigger: world.setEnabled(zone, false); break;
    }
    // The exit waits for the step and still carries both ids, even when one of them was removed. A
    // listener can therefore receive an id that no longer names a body.
    EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{zone, crate, false}}));
    EXPECT_TRUE(stepOnce().empty());

    // Removed ids cannot be brought back, so only the disabling cases go on. Both bodies are
    // enabled whichever one was off, which also covers enabling a body that is already on.
    if (GetParam() == Leave::DisableOther || GetParam() == Leave::DisableTrigger) {
        world.setEnabled(crate, true);
        world.setEnabled(zone, true);
        EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{zone, crate, true}})) << "enabled again, it enters again";
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, TriggerLeaving,
                         ::testing::Values(Leave::RemoveOther, Leave::RemoveTrigger, Leave::DisableOther,
                                           Leave::DisableTrigger));

TEST_F(PhysicsWorldTest, DisablingAndEnablingBetweenStepsRaisesNothing) {
    world.add(boxDesc({2, 2, 2}, Motion::Static, true), at({0, 0, 0}));
    BodyId crate = world.add(boxDesc({1, 1, 1}, Motion::Dynamic), at({0, 0, 0}));
    stepOnce();

    // Touching is compared from one step to the next, so a change undone before the step leaves no
    // trace.
    world.setEnabled(crate, false);
    world.setEnabled(crate, true);

    EXPECT_TRUE(stepOnce().empty());
}

TEST_F(PhysicsWorldTest, EventsOfOneStepComeExitsFirstThenByTriggerAndOther) {
    BodyId left = world.add(boxDesc({2, 2, 2}, Motion::Static, true), at({0, 0, 0}));
    BodyId right = world.add(boxDesc({2, 2, 2}, Motion::Static, true), at({10, 0, 0}));
    BodyId a = world.add(boxDesc({0.5f, 0.5f, 0.5f}, Motion::Kinematic), at({0, 20, 0}));
    BodyId b = world.add(boxDesc({0.5f, 0.5f, 0.5f}, Motion::Kinematic), at({0, 20, 0}));

    // The body b is moved first, yet a, which was added first, must come first in the list: the
    // order follows the bodies and not the calls.
    world.setPose(b, at({0, 0, 0}));
    world.setPose(a, at({0.2f, 0, 0}));
    EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{left, a, true}, {left, b, true}}));

    // One teleport takes a out of the left zone and into the right one, so a single step has to
    // report both events, the exit ahead of the enter. The pair of left and b goes on touching and
    // stays silent.
    world.setPose(a, at({10, 0, 0}));
    EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{left, a, false}, {right, a, true}}));
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollideNeitherTouchNorReport) {
    BodyId zone = world.add(boxDesc({2, 2, 2}, Motion::Static, true, 0), at({0, 0, 0}));
    BodyId crate = world.add(boxDesc({1, 1, 1}, Motion::Kinematic, false, 3), at({0, 0, 0}));
    // Set with the layers as 0 and 3 but read as 3 and 0, since the rule holds for the pair
    // whichever layer is named first.
    world.setLayerCollides(0, 3, false);
    EXPECT_FALSE(world.layerCollides(3, 0));
    EXPECT_TRUE(stepOnce().empty());

    // Neither body moves here. The overlap that was there all along has to be found again once the
    // layers may meet.
    world.setLayerCollides(3, 0, true);

    EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{zone, crate, true}})) << "pairs form again once allowed";
}

TEST_F(PhysicsWorldTest, DynamicBodyFallsThroughGroundOfALayerItDoesNotMeet) {
    ground();
    world.setLayerCollides(0, 5, false);
    BodyDesc ghostly = sphereDesc(0.5f, Motion::Dynamic);
    ghostly.layer = 5;
    BodyId passing = world.add(ghostly, at({0, 1, 0}));
    // A second ball on the default layer proves that the ground is solid, so the first one falls
    // through because of its layer. They stand 3 apart and cannot touch each other.
    BodyId resting = world.add(sphereDesc(0.5f, Motion::Dynamic), at({3, 1, 0}));

    steps(100);

    EXPECT_LT(world.pose(passing).position.y, -5);
    EXPECT_NEAR(world.pose(resting).position.y, 0.5f, 0.05f);
}

// ---- Rigid bodies ----

TEST_F(PhysicsWorldTest, GravityAcceleratesDynamicBodiesThatUseIt) {
    struct Case {
        bool useGravity;
        Vec3 gravity;
        Vec3 velocityAfterOneSecond;
    };
    for (const Case& c : {Case{true, {0, -9.81f, 0}, {0, -9.81f, 0}}, Case{false, {0, -9.81f, 0}, {}},
                          Case{true, {0, 0, -2}, {0, 0, -2}}}) {
        PhysicsWorld w;
        // A new world starts with this gravity before anything is set.
        EXPECT_EQ(w.gravity(), (Vec3{0, -9.81f, 0}));
        w.setGravity(c.gravity);
        BodyDesc desc = sphereDesc(0.5f, Motion::Dynamic);
        desc.useGravity = c.useGravity;
        BodyId ball = w.add(desc, at({}));
        // 50 steps of 0.02 make one second, so the final speed equals the gravity vector.
        for (int i = 0; i < 50; ++i) w.step(kStep);
        EXPECT_TRUE(near(w.velocity(ball), c.velocityAfterOneSecond, 0.01f));
        // Semi-implicit Euler: the distance after n steps is g dt^2 n (n + 1) / 2.
        EXPECT_TRUE(near(w.pose(ball).position, c.velocityAfterOneSecond * (kStep * 51 / 2), 0.01f));
    }
}

TEST_F(PhysicsWorldTest, DynamicBodyComesToRestOnTheGround) {
    ground();
    BodyId ball = world.add(sphereDesc(0.5f, Motion::Dynamic), at({0, 2, 0}));

    // The drop of 1.5 units takes a little over half a second of these three, which leaves the
    // rest for settling.
    steps(150);

    EXPECT_NEAR(world.pose(ball).position.y, 0.5f, 0.05f);
    EXPECT_LT(world.velocity(ball).length(), 0.05f);
}

TEST_F(PhysicsWorldTest, FrozenPositionAxesDoNotMove) {
    for (int axis = 0; axis < 3; ++axis) {
        BodyDesc desc = boxDesc({1, 1, 1}, Motion::Dynamic);
        desc.freezePosition[axis] = true;
        BodyId body = world.add(desc, at({}));
        // A velocity of 1 on each axis over 10 steps moves the body 0.2 on each free axis.
        world.addForce(body, {1, 1, 1}, ForceMode::VelocityChange);
        steps(10);

        Vec3 moved{0.2f, 0.2f, 0.2f};
        (axis == 0 ? moved.x : axis == 1 ? moved.y : moved.z) = 0;
        EXPECT_TRUE(near(world.pose(body).position, moved, 1e-3f)) << "axis " << axis;
        world.setVelocity(body, {5, 5, 5});
        Vec3 v = world.velocity(body);
        // Compared exactly, since the frozen part must be dropped when the velocity is set and not
        // be worn down over later steps.
        EXPECT_EQ(axis == 0 ? v.x : axis == 1 ? v.y : v.z, 0) << "axis " << axis;
        // The next axis starts its body at the origin too, and two bodies there would push each
        // other apart.
        world.remove(body);
    }
}

TEST_F(PhysicsWorldTest, FrozenRotationKeepsATiltedBoxFromToppling) {
    ground();
    Quat tilt = Quat::euler(0, 0, 30);
    BodyDesc free = boxDesc({1, 1, 1}, Motion::Dynamic);
    // The box helper turns gravity off, and nothing would topple without it. The frozen copy is
    // made afterwards, so it falls as well.
    free.useGravity = true;
    BodyDesc frozen = free;
    std::fill(std::begin(frozen.freezeRotation), std::end(frozen.freezeRotation), true);
    // Tilted by 30 degrees, the cube reaches 0.68 below its centre, so from 1.2 both start clear
    // of the ground and land on an edge.
    BodyId toppling = world.add(free, at({-3, 1.2f, 0}, tilt));
    BodyId upright = world.add(frozen, at({3, 1.2f, 0}, tilt));

    steps(100);

    // The free box has to turn well away from its starting tilt to lie on a face, while the frozen
    // one keeps the tilt through the landing.
    EXPECT_GT(Quat::angle(world.pose(toppling).rotation, tilt), 10);
    EXPECT_LT(Quat::angle(world.pose(upright).rotation, tilt), 0.5f);
}

TEST_F(PhysicsWorldTest, AngularVelocityOnAFrozenAxisStaysZero) {
    BodyDesc desc = boxDesc({1, 1, 1}, Motion::Dynamic);
    desc.freezeRotation[1] = true;
    BodyId body = world.add(desc, at({}));

    // Only the part about the frozen y axis is discarded; the 2 about x must survive.
    world.setAngularVelocity(body, {2, 5, 0});

    EXPECT_TRUE(near(world.angularVelocity(body), {2, 0, 0}, 1e-5f));
}

TEST_F(PhysicsWorldTest, ForceModesChangeVelocityByTheirOwnMeasure) {
    struct Case {
        ForceMode mode;
        float velocityAfterStep;  // 10 units along x on a 2 kg body, one 0.02 s step
    };
    // Force is divided by mass and spread over the step, 10 / 2 * 0.02 = 0.1. Acceleration ignores
    // mass, 10 * 0.02 = 0.2. Impulse is divided by mass but not by time, 10 / 2 = 5.
    // VelocityChange uses neither and gives 10.
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5}, Case{ForceMode::VelocityChange, 10}}) {
        BodyDesc desc = boxDesc({1, 1, 1}, Motion::Dynamic);
        desc.mass = 2;
        BodyId body = world.add(desc, at({}));
        world.addForce(body, {10, 0, 0}, c.mode);
        world.step(kStep);
        EXPECT_NEAR(world.velocity(body).x, c.velocityAfterStep, 1e-4f) << static_cast<int>(c.mode);
        world.step(kStep);
        EXPECT_NEAR(world.velocity(body).x, c.velocityAfterStep, 1e-4f) << "a force acts over one step only";
        world.remove(body);
    }
}

TEST_F(PhysicsWorldTest, ForcesMoveOnlyDynamicBodies) {
    BodyId fixed = world.add(boxDesc({1, 1, 1}, Motion::Static), at({}));
    BodyId carried = world.add(boxDesc({1, 1, 1}, Motion::Kinematic), at({5, 0, 0}));
    for (BodyId id : {fixed, carried}) {
        world.addForce(id, {0, 100, 0}, ForceMode::VelocityChange);
        // A velocity is ignored as well, so a kinematic body is moved by its pose and not by a
        // speed set on it.
        world.setVelocity(id, {3, 0, 0});
    }
    steps(5);

    EXPECT_TRUE(near(world.pose(fixed).position, {}, 1e-6f));
    EXPECT_TRUE(near(world.pose(carried).position, {5, 0, 0}, 1e-6f));
}

TEST_F(PhysicsWorldTest, ExplosionPushesAwayWithLinearFalloffWithinItsRadius) {
    struct Case {
        Vec3 position;
        float upwardsModifier;
        Vec3 velocity;  // force 10 as VelocityChange, radius 5, centre at the origin
    };
    // The modifier of 1 moves the centre down by one for the direction only, so the push runs from
    // (0, -1, 0) to (2, 0, 0), along (2, 1, 0). The strength still uses the real distance of 2: 10
    // * (1 - 2 / 5) = 6.
    Vec3 lifted = Vec3{2, 1, 0}.normalized() * 6;
    // At distance 4 the push is 10 * (1 - 4 / 5) = 2, and at 6, beyond the radius of 5, there is
    // none.
    for (const Case& c : {Case{{2, 0, 0}, 0, {6, 0, 0}}, Case{{0, 0, -4}, 0, {0, 0, -2}},
                          Case{{6, 0, 0}, 0, {}}, Case{{2, 0, 0}, 1, lifted}}) {
        BodyId body = world.add(boxDesc({1, 1, 1}, Motion::Dynamic), at(c.position));
        world.addExplosionForce(body, 10, {}, 5, c.upwardsModifier, ForceMode::VelocityChange);
        // Read without a step, because a velocity change takes effect at once.
        EXPECT_TRUE(near(world.velocity(body), c.velocity, 1e-4f)) << c.position.x << "," << c.position.z;
        world.remove(body);
    }
}

TEST_F(PhysicsWorldTest, DragSlowsByOneOverOnePlusDragTimesStep) {
    for (float drag : {0.0f, 1.0f, 10.0f}) {
        BodyDesc desc = boxDesc({1, 1, 1}, Motion::Dynamic);
        desc.drag = drag;
        BodyId body = world.add(desc, at({}));
        world.setVelocity(body, {10, 0, 0});
        steps(10);
        // Each step divides the speed by 1 + drag * 0.02. With drag 10 that is 1.2 ten times over,
        // leaving 10 / 6.19 = 1.61; with no drag the speed stays 10.
        EXPECT_NEAR(world.velocity(body).x, 10 / std::pow(1 + drag * kStep, 10.0f), 1e-3f) << "drag " << drag;
        world.remove(body);
    }
}

TEST_F(PhysicsWorldTest, PoseIsThePivotWhileTheColliderSitsAtItsCentre) {
    BodyDesc desc = boxDesc({1, 1, 1}, Motion::Dynamic);
    desc.shape.center = {0, 1, 0};
    Quat quarterTurn = Quat::euler(0, 0, 90);  // the centre ends up at -x of the pivot
    BodyId body = world.add(desc, at({3, 0, 0}, quarterTurn));
    world.setVelocity(body, {0, 0, 1});

    EXPECT_TRUE(near(world.pose(body).position, {3, 0, 0}, 1e-5f));
    EXPECT_LT(Quat::angle(world.pose(body).rotation, quarterTurn), 0.1f);
    // The pivot is at x 3 and the centre one unit to its left, so the box covers x 1.5 to 2.5 and
    // its top is at 0.5. If the pose were taken as the box's centre, the box would start at 2.5
    // and this ray would miss.
    auto hit = world.raycast({2, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.01f);

    world.setPose(body, at({-3, 0, 0}, quarterTurn));
    EXPECT_TRUE(near(world.pose(body).position, {-3, 0, 0}, 1e-5f));
    // After the teleport the centre is at x -4, again one unit left of the pivot, so the offset
    // has to be applied in setPose too.
    EXPECT_TRUE(world.raycast({-4, 10, 0}, {0, -1, 0}, 20));
    EXPECT_TRUE(near(world.velocity(body), {0, 0, 1}, 1e-6f)) << "a teleport keeps the velocity";
}

struct ScaleCase {
    const char* name;
    ShapeDesc shape;
    Vec3 scale;
    // A sphere takes the largest factor, 0.5 * 3 = 1.5. A capsule's height follows its own axis
    // and its radius the larger of the other two: along x with scale (2, 1, 3) that gives 2 * 2 /
    // 2 = 2 and 0.5 * 3 = 1.5. A negative factor mirrors, and its size counts.
    Vec3 halfExtents;  // where rays along each axis meet the scaled shape
};

class ShapeScaling : public PhysicsWorldTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ShapeScaling, ScaleMultipliesTheShapeAsAuthored) {
    const ScaleCase& c = GetParam();
    BodyDesc desc;
    desc.shape = c.shape;
    desc.scale = c.scale;
    world.add(desc, at({}));
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float half[3] = {c.halfExtents.x, c.halfExtents.y, c.halfExtents.z};
    for (int a = 0; a < 3; ++a) {
        // The ray starts 10 out on the axis and points at the centre, so the distance travelled is
        // 10 less the half extent.
        auto hit = world.raycast(axes[a] * 10, -axes[a], 20);
        ASSERT_TRUE(hit) << "axis " << a;
        EXPECT_NEAR(hit->distance, 10 - half[a], 0.01f) << "axis " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, ShapeScaling,
    ::testing::Values(
        ScaleCase{"BoxPerAxis", {ShapeKind::Box, {}, {1, 2, 3}}, {2, 1, 0.5f}, {1, 1, 0.75f}},
        ScaleCase{"SphereByLargestAxis", {ShapeKind::Sphere, {}, {}, 0.5f}, {1, 3, 2}, {1.5f, 1.5f, 1.5f}},
        ScaleCase{"UprightCapsule", {ShapeKind::Capsule, {}, {}, 0.5f, 2, 1}, {2, 3, 1}, {1, 3, 1}},
        ScaleCase{"CapsuleAlongX", {ShapeKind::Capsule, {}, {}, 0.5f, 2, 0}, {2, 1, 3}, {2, 1.5f, 1.5f}},
        ScaleCase{"MirroredBox", {ShapeKind::Box, {}, {2, 2, 2}}, {-1, 1, -0.5f}, {1, 1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Queries ----

class PhysicsQueries : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // Three unit boxes in a row along x, each on its own layer: a trigger from 1.5 to 2.5, a
        // solid from 2.5 to 3.5 and a dynamic one from 5.5 to 6.5. The first two share the face at
        // 2.5, and the distances expected below come from these faces.
        zone = world.add(boxDesc({1, 1, 1}, Motion::Static, true, 0), at({2, 0, 0}));
        nearBox = world.add(boxDesc({1, 1, 1}, Motion::Static, false, 1), at({3, 0, 0}));
        farBox = world.add(boxDesc({1, 1, 1}, Motion::Dynamic, false, 2), at({6, 0, 0}));
    }
    // 0 stands for no body, which the raycast cases use for no hit.
    BodyId zone = 0, nearBox = 0, farBox = 0;
};

TEST_F(PhysicsQueries, RaycastFindsTheClosestHit) {
    auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, 100);

    ASSERT_TRUE(hit);
    // The trigger lies nearer, at 1.5, but is passed over because triggers are not hit unless
    // asked for.
    EXPECT_EQ(hit->body, nearBox);
    EXPECT_NEAR(hit->distance, 2.5f, 0.01f);
    EXPECT_TRUE(near(hit->point, {2.5f, 0, 0}, 0.01f));
    EXPECT_TRUE(near(hit->normal, {-1, 0, 0}, 1e-3f));
}

TEST_F(PhysicsQueries, RaycastHonoursDistanceMaskAndTriggers) {
    struct Case {
        const char* name;
        Vec3 direction;
        float maxDistance;
        std::uint32_t mask;
        bool hitTriggers;
        BodyId expected;  // 0: no hit
        float distance;
    };
    // The direction gives only a heading: (5, 0, 0) still measures 2.5 in world units and not 0.5.
    // A zero direction has no heading and hits nothing, and an infinite length is accepted. The
    // length of 2 stops short of the solid face at 2.5 but reaches the trigger's at 1.5.
    const Case cases[] = {
        {"unnormalised direction", {5, 0, 0}, 100, ~0u, false, nearBox, 2.5f},
        {"triggers when asked", {1, 0, 0}, 100, ~0u, true, zone, 1.5f},
        {"mask skips layer 1", {1, 0, 0}, 100, ~(1u << 1), false, farBox, 5.5f},
        {"too short", {1, 0, 0}, 2, ~0u, false, 0, 0},
        {"short but sees the trigger", {1, 0, 0}, 2, ~0u, true, zone, 1.5f},
        {"empty mask", {1, 0, 0}, 100, 0, true, 0, 0},
        {"no direction", {0, 0, 0}, 100, ~0u, false, 0, 0},
        {"endless", {1, 0, 0}, INFINITY, ~0u, false, nearBox, 2.5f},
    };
    for (const Case& c : cases) {
        auto hit = world.raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask, c.hitTriggers);
        // Cases without a hit end here, since the lines below read through the result.
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->body, c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 0.01f) << c.name;
    }
}

TEST_F(PhysicsQueries, DisabledAndRemovedBodiesAreNotFound) {
    world.setEnabled(nearBox, false);
    EXPECT_FALSE(world.enabled(nearBox));
    EXPECT_EQ(world.raycast({0, 0, 0}, {1, 0, 0}, 100)->body, farBox);

    world.remove(farBox);
    // Only the trigger is left on the line, and it is not hit by default.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 100));
    // The sphere reaches back to x 3, inside the disabled box, so this shows that overlap queries
    // skip disabled bodies as well.
    EXPECT_TRUE(world.overlapSphere({6, 0, 0}, 3).empty());
}

// Spheres inside a collider's bounds but clear of its shape are not overlaps.
TEST_F(PhysicsWorldTest, OverlapSphereMeetsTheColliderNotItsBounds) {
    BodyId turnedBox = world.add(boxDesc({2, 1, 2}), at({0, 0, 10}, Quat::euler(0, 45, 0)));
    BodyId ball = world.add(sphereDesc(1), at({10, 0, 0}));
    BodyDesc capsule;
    capsule.shape = {ShapeKind::Capsule, {}, {}, 0.5f, 3, 1};
    BodyId pillar = world.add(capsule, at({0, 0, -10}));
    struct Case {
        const char* name;
        Vec3 centre;
        float radius;
        std::vector<BodyId> expected;
    };
    // The ball's point is 0.8 * 1.414 = 1.13 from its centre, a gap of 0.13, which 0.1 misses and
    // 0.2 meets. The points off the capsule's side and above its cap are 0.15 away. The last one
    // is 0.64 from the upper segment end at y 1, 0.14 clear of the rounded cap although it lies
    // inside the bounds.
    const Case cases[] = {
        // 0.7 beyond the turned box's face along its diagonal, yet within its axis-aligned bounds
        {"off a turned box's face", {1.2f, 0, 11.2f}, 0.5f, {}},
        {"on a turned box's face", {1.2f, 0, 11.2f}, 0.75f, {turnedBox}},
        {"clear of a ball", {10.8f, 0.8f, 0}, 0.1f, {}},
        {"touching a ball", {10.8f, 0.8f, 0}, 0.2f, {ball}},
        {"clear of a capsule's side", {0.65f, 0, -10}, 0.1f, {}},
        {"touching a capsule's side", {0.65f, 0, -10}, 0.2f, {pillar}},
        {"touching a capsule's cap", {0, 1.65f, -10}, 0.2f, {pillar}},
        {"in a capsule's bounds beside its cap", {0.45f, 1.45f, -10}, 0.05f, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(world.overlapSphere(c.centre, c.radius), c.expected) << c.name;
}

TEST_F(PhysicsQueries, OverlapSphereListsTouchingBodiesByLayerAndTriggerChoice) {
    struct Case {
        Vec3 centre;
        float radius;
        std::uint32_t mask;
        bool hitTriggers;
        std::vector<BodyId> expected;
    };
    // From x 4.5 both solid faces, at 3.5 and 5.5, are exactly 1 away, so 1.2 meets them and 0.9
    // does not. From (2, 2) the trigger's top is 1.5 away, while the solid's nearest edge is 1.58
    // away and stays out of reach of 1.55.
    const Case cases[] = {
        {{4.5f, 0, 0}, 1.2f, ~0u, false, {nearBox, farBox}},
        {{4.5f, 0, 0}, 1.2f, 1u << 2, false, {farBox}},
        {{4.5f, 0, 0}, 0.9f, ~0u, false, {}},
        {{2, 2, 0}, 1.55f, ~0u, false, {}},
        {{2, 2, 0}, 1.55f, ~0u, true, {zone}},
        {{2.5f, 0, 0}, 0.1f, ~0u, true, {zone, nearBox}},
    };
    for (const Case& c : cases) {
        // The vectors are compared in order, so the bodies must also be listed as written, here in
        // the order they were added.
        EXPECT_EQ(world.overlapSphere(c.centre, c.radius, c.mask, c.hitTriggers), c.expected)
            << c.centre.x << "," << c.centre.y << " r " << c.radius;
    }
}

// ---- Static triangles ----

Vec3 triangleNormal(const std::vector<Vec3>& v, const std::vector<int>& idx, size_t t) {
    // The argument t is the position of the triangle's first index, not the triangle's number, so
    // callers advance it by 3.
    const Vec3& a = v[idx[t]];
    // Left unnormalised: its length is twice the triangle's area, which the sum over a closed mesh
    // depends on.
    return (v[idx[t + 1]] - a).cross(v[idx[t + 2]] - a);
}

Vec3 triangleCentre(const std::vector<Vec3>& v, const std::vector<int>& idx, size_t t) {
    return (v[idx[t]] + v[idx[t + 1]] + v[idx[t + 2]]) / 3;
}

TEST_F(PhysicsWorldTest, StaticTrianglesAreTheSolidStaticBoxesInWorldSpace) {
    BodyDesc scaled = boxDesc({1, 1, 1});
    scaled.scale = {4, 1, 2};
    scaled.shape.center = {0, 0.5f, 0};
    Quat yaw = Quat::euler(0, 90, 0);
    world.add(scaled, at({10, 0, 0}, yaw));
    world.add(boxDesc({1, 1, 1}), at({0, 3, 0}));
    // This body and the three after it, a trigger, a disabled box and a character, must add no
    // triangles. The vertex and index counts below allow for two boxes only.
    world.add(boxDesc({1, 1, 1}, Motion::Dynamic), at({0, 10, 0}));
    world.add(boxDesc({1, 1, 1}, Motion::Static, true), at({0, 20, 0}));
    world.setEnabled(world.add(boxDesc({1, 1, 1}), at({0, 30, 0})), false);
    world.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({0, 40, 0}));

    // The placeholder vertex and index shift what follows by one, which is where the 1 in the
    // checks below comes from.
    std::vector<Vec3> vertices{{99, 99, 99}};  // appended to, not replaced
    std::vector<int> indices{0};
    world.staticTriangles(vertices, indices);

    ASSERT_EQ(vertices.size(), 1u + 16);
    // A box has 8 vertices and 12 triangles, which makes 36 indices.
    ASSERT_EQ(indices.size(), 1u + 2 * 36);
    // The scaled box turned a quarter: 4 wide along z, 2 deep along x, centre half a metre up.
    Vec3 centres[2] = {{10, 0.5f, 0}, {0, 3, 0}};
    Vec3 halves[2] = {{1, 0.5f, 2}, {0.5f, 0.5f, 0.5f}};
    for (int box = 0; box < 2; ++box) {
        for (int i = 0; i < 8; ++i) {
            // Taking absolute values lets one check fit any of the eight corners.
            Vec3 d = vertices[1 + box * 8 + i] - centres[box];
            EXPECT_NEAR(std::abs(d.x), halves[box].x, 1e-4f);
            EXPECT_NEAR(std::abs(d.y), halves[box].y, 1e-4f);
            EXPECT_NEAR(std::abs(d.z), halves[box].z, 1e-4f);
        }
        for (size_t t = 1 + box * 36; t < 1 + (box + 1) * 36u; t += 3) {
            // Indices must count from the vertices already in the list. Numbering that began again
            // at 0 for each box would fall outside this range.
            EXPECT_GE(indices[t], 1 + box * 8);
            EXPECT_LT(indices[t], 1 + (box + 1) * 8);
            // For a convex box, a normal pointing the same way as the line from the centre to the
            // triangle faces outwards.
            EXPECT_GT(triangleNormal(vertices, indices, t).dot(triangleCentre(vertices, indices, t) - centres[box]), 0)
                << "triangle " << t << " faces inwards";
        }
    }
}

float distanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    // A sphere's segment has no length, so its t is set to 0 to avoid dividing by zero, and the
    // result is the distance to the point.
    float t = ab.sqrLength() > 0 ? clamp01((p - a).dot(ab) / ab.sqrLength()) : 0;
    return Vec3::distance(p, a + ab * t);
}

TEST_F(PhysicsWorldTest, RoundedStaticCollidersBecomeClosedOutwardMeshesOnTheirSurface) {
    struct Case {
        ShapeDesc shape;
        // Half the height less the radius: 3 / 2 - 0.5 = 1 for the second case. It is zero for a
        // sphere.
        Vec3 axisEnd;  // the capsule's inner segment runs from -axisEnd to +axisEnd
    };
    for (const Case& c : {Case{{ShapeKind::Sphere, {}, {}, 0.5f}, {}},
                          Case{{ShapeKind::Capsule, {}, {}, 0.5f, 3, 1}, {0, 1, 0}},
                          Case{{ShapeKind::Capsule, {}, {}, 0.25f, 1, 0}, {0.25f, 0, 0}},
                          Case{{ShapeKind::Capsule, {}, {}, 0.5f, 2, 2}, {0, 0, 0.5f}}}) {
        PhysicsWorld w;
        BodyDesc desc;
        desc.shape = c.shape;
        // Off the origin, so vertices left in local space would fail the distance check.
        Vec3 centre{1, 2, 3};
        w.add(desc, at(centre));
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        w.staticTriangles(vertices, indices);

        ASSERT_FALSE(indices.empty());
        for (const Vec3& v : vertices) {
            // Checks the vertices only. The flat triangles between them cut slightly inside the
            // round surface.
            EXPECT_NEAR(distanceToSegment(v, centre - c.axisEnd, centre + c.axisEnd), c.shape.radius, 1e-4f);
        }
        Vec3 sum;
        for (size_t t = 0; t < indices.size(); t += 3) {
            Vec3 n = triangleNormal(vertices, indices, t);
            EXPECT_GT(n.dot(triangleCentre(vertices, indices, t) - centre), 0) << "triangle " << t;
            // A missing or flipped triangle would leave its own area vector in the sum.
            sum += n;
        }
        EXPECT_TRUE(near(sum, {}, 1e-4f)) << "a closed mesh's area vectors cancel out";
    }
}

// ---- Misuse ----

TEST_F(PhysicsWorldTest, UnknownIdsAndBadArgumentsLogOneErrorEach) {
    BodyId box = world.add(boxDesc({1, 1, 1}), at({}));
    // The id is now stale, which makes it the unknown id for the calls below.
    world.remove(box);
    BodyId solid = world.add(boxDesc({1, 1, 1}), at({5, 0, 0}));
    BodyDesc badLayer = boxDesc({1, 1, 1});
    // Layers are picked by a bit in a 32-bit mask, so 40 has no place in it.
    badLayer.layer = 40;
    // Drops whatever the setup logged, so the count below belongs to the bad calls alone.
    LogSinks::clearCapture();

    world.setPose(box, at({1, 0, 0}));
    world.addForce(0, {1, 0, 0});
    // Reading an unknown body's pose logs an error too and returns a pose at the origin.
    EXPECT_TRUE(near(world.pose(box).position, {}, 0));
    // The body exists but is not a character, so the move is refused and the result holds its
    // unchanged position.
    MoveResult r = world.moveCharacter(solid, {1, 0, 0});
    EXPECT_TRUE(near(r.position, {5, 0, 0}, 1e-6f));
    world.add(badLayer, at({}));

    const auto& lines = LogSinks::captured();
    // Five bad calls, five lines, in call order. The count has to hold before the lines are read
    // by position.
    ASSERT_EQ(lines.size(), 5u);
    for (const LogLine& line : lines) EXPECT_TRUE(line.error) << line.text;
    EXPECT_NE(lines[0].text.find(std::to_string(box)), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[3].text.find("not a character"), std::string::npos) << lines[3].text;
    EXPECT_NE(lines[4].text.find("40"), std::string::npos) << lines[4].text;
}

}  // namespace
