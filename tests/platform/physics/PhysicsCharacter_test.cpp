/*
 * Moves a capsule character through small worlds of boxes with moveCharacter and checks where it
 * ends, which bodies it reports and whether it counts as grounded, blocked at the sides or blocked
 * above. A character moves only by the displacement it is given, so most loops add a small
 * downward part to each move to hold it to the floor. Resting contact leaves a gap of 0.04, which
 * is why expected positions are a surface plus or minus that gap and the radius of 0.5. Moves take
 * effect at once, while trigger events, velocities and dynamic bodies need a world step. Many
 * tests build a world of their own to control everything in it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/physics/PhysicsWorldFixture.h"

using namespace wl;
using namespace wl::physics_test;

namespace {

class CharacterTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // Kept so that tests can ask whether a move touched the floor; its top is at y = 0, so a
        // standing character rests at y = 0.04.
        floor = ground();
    }
    // A cat-sized capsule standing half a skin above the floor.
    BodyId character(Vec3 position = {0, 0.04f, 0}, int layer = 0) {
        // The pose marks the foot of the capsule, not its middle: with a height of 2, a ceiling at
        // 2.5 stops it at y = 2.5 - 2 - 0.04 = 0.46.
        return world.addCharacter(0.5f, 2, {0, 1, 0}, layer, at(position));
    }
    // Moves in frame-sized pieces; returns the last result.
    MoveResult walk(BodyId id, Vec3 perFrame, int frames) {
        MoveResult last;
        // Hits and flags describe the last move alone, so a body that was touched only in an
        // earlier frame does not show in the result.
        for (int i = 0; i < frames; ++i) last = world.moveCharacter(id, perFrame);
        return last;
    }
    static bool touched(const MoveResult& r, BodyId other) {
        return std::any_of(r.hits.begin(), r.hits.end(), [&](const ControllerHit& h) { return h.other == other; });
    }
    BodyId floor = 0;
};

TEST_F(CharacterTest, MoveStopsAtAWallAndReportsIt) {
    BodyId wall = world.add(boxDesc({1, 4, 10}), at({3, 2, 0}));  // face at x = 2.5
    BodyId cat = character();

    MoveResult r = world.moveCharacter(cat, {5, 0, 0});

    // The wall's face less the radius and the gap: 2.5 - 0.5 - 0.04 = 1.96, though the move asks
    // for 5.
    EXPECT_NEAR(r.position.x, 2.5f - 0.5f - 0.04f, 0.01f);
    EXPECT_NEAR(world.pose(cat).position.x, r.position.x, 1e-5f);
    EXPECT_TRUE(r.sides);
    EXPECT_FALSE(r.above);
    auto hit = std::find_if(r.hits.begin(), r.hits.end(), [&](const ControllerHit& h) { return h.other == wall; });
    ASSERT_NE(hit, r.hits.end());
    EXPECT_TRUE(near(hit->normal, {-1, 0, 0}, 0.01f));
    EXPECT_TRUE(near(hit->moveDirection, {1, 0, 0}, 1e-5f));
    // The point lies on the wall's face and not on the capsule's side 0.04 short of it; the
    // tolerance of 0.01 tells the two apart.
    EXPECT_NEAR(hit->point.x, 2.5f, 0.01f);
    // The length is the way covered up to the hit, about 1.96, and not the 5 that was asked for.
    // The character starts at x = 0, so its position equals that distance.
    EXPECT_NEAR(hit->moveLength, r.position.x, 0.05f);
}

TEST_F(CharacterTest, DiagonalMoveIntoAWallKeepsItsAlongWallPart) {
    world.add(boxDesc({1, 4, 20}), at({3, 2, 0}));
    BodyId cat = character();

    // The wall takes away only the part of the move that runs into it: x ends at 1.96 while z
    // still gets its full 3.
    MoveResult r = world.moveCharacter(cat, {3, 0, 3});

    EXPECT_NEAR(r.position.x, 1.96f, 0.01f);
    EXPECT_NEAR(r.position.z, 3, 0.02f);
}

TEST_F(CharacterTest, PressingIntoAWallFrameAfterFrameNeitherPassesNorJitters) {
    world.add(boxDesc({1, 4, 10}), at({3, 2, 0}));
    BodyId cat = character();

    for (int i = 0; i < 60; ++i) {
        MoveResult r = world.moveCharacter(cat, {0.15f, -0.05f, 0.02f});
        // At 0.15 a frame the wall is reached after about 13 moves; from then on x must hold
        // still. The drift of 0.02 along z adds up to 1.2 in 60 frames, well within the wall's 5
        // to either side.
        if (i > 20) {
            EXPECT_NEAR(r.position.x, 1.96f, 0.01f) << "frame " << i;
        }
    }
}

TEST_F(CharacterTest, PushingIntoACornerKeepsOutOfBothWalls) {
    world.add(boxDesc({1, 4, 10}), at({3, 2, 0}));   // face at x = 2.5
    world.add(boxDesc({10, 4, 1}), at({0, 2, 3}));   // face at z = 2.5
    BodyId cat = character();

    // Forty moves ask for 8 along both axes, far past the two faces. Sliding off one wall must not
    // push the capsule into the other, nor the steady downward part into the floor.
    MoveResult r = walk(cat, {0.2f, -0.05f, 0.2f}, 40);

    EXPECT_NEAR(r.position.x, 1.96f, 0.01f);
    EXPECT_NEAR(r.position.z, 1.96f, 0.01f);
    EXPECT_NEAR(r.position.y, 0.04f, 0.01f);
}

// A wall of size (1, 4, 8) whose face towards the character runs from `corner` along the
// horizontal unit direction `along`, turned `degrees` about y; `facing` is +1 or -1, the side
// of its local x that faces the character.
Pose wallFrom(Vec3 corner, Vec3 along, float degrees, float facing) {
    float a = degrees * kDegToRad;
    // The world direction of the wall's local x axis after the turn; at -45 degrees it is (0.7071,
    // 0, 0.7071).
    Vec3 localX{std::cos(a), 0, -std::sin(a)};
    // From the corner, the centre is half the length (4) along the face, half the thickness (0.5)
    // behind it and half the height (2) up. The corner {2.5, 0, 2} with -45 degrees and facing -1
    // gives about (0.03, 2, 5.18). `along` must agree with `degrees`, as nothing here derives one
    // from the other.
    return at(corner + along * 4 + localX * (-0.5f * facing) + Vec3{0, 2, 0}, Quat::euler(0, degrees, 0));
}

TEST_F(CharacterTest, CornersStopOnlyAMoveThatRunsIntoBothWalls) {
    // Into a 60 degree V opening towards -x with its apex at x = 3: the move ends where the
    // capsule touches both sides (0.54 / sin 30 degrees short of the apex) and stays there.
    {
        PhysicsWorld w;
        w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
        Vec3 apex{3, 0, 0};
        w.add(boxDesc({1, 4, 8}), wallFrom(apex, {-0.866f, 0, 0.5f}, -60, -1));
        w.add(boxDesc({1, 4, 8}), wallFrom(apex, {-0.866f, 0, -0.5f}, -120, 1));
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({0, 0.04f, 0}), 0.3f);
        for (int i = 0; i < 60; ++i) {
            MoveResult r = w.moveCharacter(cat, {0.15f, -0.05f, 0.02f});
            // The stop at x = 1.92 is about 13 moves away, so the early frames are skipped. After
            // that the 0.02 towards +z must not make the capsule creep along one side.
            if (i < 30) continue;
            EXPECT_NEAR(r.position.x, 3 - 1.08f, 0.03f) << "frame " << i;
            EXPECT_NEAR(r.position.z, 0, 0.03f) << "frame " << i;
            EXPECT_NEAR(r.position.y, 0.04f, 0.01f) << "frame " << i;
        }
    }
    // Along a wall (face x = 2.5, up to z = 2) into one that turns off at 135 degrees towards -x:
    // the move goes on along the second wall.
    {
        PhysicsWorld w;
        w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
        w.add(boxDesc({1, 4, 4}), at({3, 2, 0}));
        w.add(boxDesc({1, 4, 8}), wallFrom({2.5f, 0, 2}, {-0.7071f, 0, 0.7071f}, -45, -1));
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({0, 0.04f, 0}), 0.3f);
        MoveResult r;
        for (int i = 0; i < 80; ++i) r = w.moveCharacter(cat, {0.03f, -0.05f, 0.1f});
        EXPECT_GT(r.position.z, 3.5f);
        EXPECT_LT(r.position.x, 1.97f);
        // The second wall's face runs along x + z = 4.5. Keeping 0.54 away from it lowers that sum
        // by 0.54 times the square root of 2, to about 3.74; the 0.02 is tolerance.
        EXPECT_LT(r.position.x + r.position.z, 4.5f - 0.54f * 1.4142f + 0.02f);
    }
}

// A character pressed into a wall goes nowhere frame after frame; whatever changes the wall,
// the ground or what meets what must show in its next move.
TEST_F(CharacterTest, AStuckCharacterFeelsEveryChangeAroundIt) {
    // `change` alters the world around a character that is already stuck, and `freed` tells from a
    // move's result whether it noticed.
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&, BodyId wall, BodyId ground)> change;
        std::function<bool(const MoveResult&)> freed;
    };
    // Well past the 1.96 where the wall holds the character, yet within reach of the ten moves
    // made after the change.
    auto passesTheWall = [](const MoveResult& r) { return r.position.x > 2.2f; };
    const Case cases[] = {
        {"wall removed", [](PhysicsWorld& w, BodyId wall, BodyId) { w.remove(wall); }, passesTheWall},
        {"wall disabled", [](PhysicsWorld& w, BodyId wall, BodyId) { w.setEnabled(wall, false); }, passesTheWall},
        {"wall moved away", [](PhysicsWorld& w, BodyId wall, BodyId) { w.setPose(wall, at({3, 2, 50})); },
         passesTheWall},
        {"wall's layer no longer meets the character's",
         [](PhysicsWorld& w, BodyId, BodyId) { w.setLayerCollides(0, 1, false); }, passesTheWall},
        {"ground removed", [](PhysicsWorld& w, BodyId, BodyId ground) { w.remove(ground); },
         [](const MoveResult& r) { return r.position.y < 0 && !r.grounded; }},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        BodyId ground = w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
        // The wall is on layer 1 and the ground on layer 0, so switching off the pair 0 and 1
        // opens the wall without dropping the character through the ground.
        BodyId wall = w.add(boxDesc({1, 4, 10}, Motion::Static, false, 1), at({3, 2, 0}));  // face at x = 2.5
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({1.5f, 0.04f, 0}));
        const Vec3 press{0.1f, -0.05f, 0};
        MoveResult r;
        // Ten moves ask for x = 2.5, but the wall holds the character at 1.96. The assertion after
        // them makes sure it really is stuck, as otherwise the change would prove nothing.
        for (int i = 0; i < 10; ++i) r = w.moveCharacter(cat, press);
        ASSERT_FALSE(c.freed(r)) << c.name;

        c.change(w, wall, ground);
        // Repeats the very same move, so that a result remembered from before the change would
        // show. With the ground gone, ten moves of -0.05 take y from 0.04 to about -0.46.
        for (int i = 0; i < 10; ++i) r = w.moveCharacter(cat, press);

        EXPECT_TRUE(c.freed(r)) << c.name << ": at (" << r.position.x << ", " << r.position.y << ", "
                                << r.position.z << "), " << r.hits.size() << " hits";
    }
}

// Ground put in under a character hovering against a wall is felt at once.
TEST_F(CharacterTest, AStuckCharacterFeelsGroundPutUnderIt) {
    PhysicsWorld w;
    w.add(boxDesc({1, 4, 10}), at({3, 2, 0}));
    BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({1.5f, 0.04f, 0}));
    MoveResult r;
    // This world has no floor yet and the move has no downward part, so the character stays at y =
    // 0.04 without being grounded.
    for (int i = 0; i < 10; ++i) r = w.moveCharacter(cat, {0.1f, 0, 0});
    ASSERT_FALSE(r.grounded);

    BodyId ground = w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
    // A single move has to find the new ground, whose top lies 0.04 below the foot, even though
    // the move itself doesn't go down.
    r = w.moveCharacter(cat, {0.1f, 0, 0});

    EXPECT_TRUE(r.grounded);
    EXPECT_TRUE(touched(r, ground));
}

// The same for a wall that moves under physics: pushed away, it lets the character through.
TEST_F(CharacterTest, AStuckCharacterFollowsAWallThatMovesUnderPhysics) {
    BodyDesc crate = boxDesc({1, 4, 10}, Motion::Dynamic);
    BodyId wall = world.add(crate, at({3, 2.05f, 0}));
    BodyId cat = character({1.5f, 0.04f, 0});
    // The world is not stepped in this loop, so the dynamic wall stays put and stops the character
    // at about 1.96.
    for (int i = 0; i < 10; ++i) world.moveCharacter(cat, {0.1f, 0, 0});
    ASSERT_LT(world.pose(cat).position.x, 2.0f);

    world.setVelocity(wall, {20, 0, 0});
    MoveResult r;
    for (int i = 0; i < 20; ++i) {
        // The step comes before the move, so each move meets the wall where physics has just put
        // it.
        world.step(kStep);
        r = world.moveCharacter(cat, {0.1f, 0, 0});
    }

    EXPECT_GT(r.position.x, 2.5f);
}

// Sliding along a tall wall for a while, the character still climbs a step that lies along it;
// a wall lower than its step offset is no wall but a step.
TEST_F(CharacterTest, SlidingAlongAWallStillClimbsWhatItMeets) {
    {
        PhysicsWorld w;
        w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
        w.add(boxDesc({1, 4, 40}), at({3, 2, 0}));             // face at x = 2.5
        w.add(boxDesc({8, 0.2f, 8}), at({-1.5f, 0.1f, 7}));    // a step from z = 3 on
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({1.5f, 0.04f, -2}), 0.3f);
        MoveResult r;
        // Eighty moves ask for 8 along z, from -2 to 6, and the step begins at z = 3. Ending past
        // 4.5 at the step's height shows that leaning on the wall did not switch off climbing.
        for (int i = 0; i < 80; ++i) r = w.moveCharacter(cat, {0.05f, -0.05f, 0.1f});
        EXPECT_NEAR(r.position.x, 1.96f, 0.01f);
        EXPECT_GT(r.position.z, 4.5f);
        EXPECT_NEAR(r.position.y, 0.2f + 0.04f, 0.02f) << "on the step, within its skin";
    }
    {
        PhysicsWorld w;
        w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
        w.add(boxDesc({1, 0.2f, 40}), at({3, 0.1f, 0}));  // a kerb at x = 2.5 .. 3.5
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({1.5f, 0.04f, -2}), 0.3f);
        MoveResult r;
        for (int i = 0; i < 60; ++i) r = w.moveCharacter(cat, {0.05f, -0.05f, 0.1f});
        // Sixty moves ask for x = 4.5, beyond the far side of the kerb. A kerb taken for a wall
        // would have held the character at 1.96.
        EXPECT_GT(r.position.x, 3.5f);
    }
}

TEST_F(CharacterTest, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The capsule floats half a skin (0.04) up, so its bottom rises 0.3 from there.
    for (const Case& c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.32f, true}, Case{0.4f, false}, Case{0.6f, false},
                          Case{1.0f, false}}) {
        PhysicsWorld w;
        w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
        // Centred at half its height, the box stands on the floor with its top at stepHeight, and
        // it reaches from x = 1.5 to 5.5. Forty moves ask for x = 4, so a character that climbs is
        // still on top at the end.
        w.add(boxDesc({4, c.stepHeight, 4}), at({3.5f, c.stepHeight / 2, 0}));  // front face at x = 1.5
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({0, 0.04f, 0}), 0.3f);
        MoveResult r;
        for (int i = 0; i < 40; ++i) r = w.moveCharacter(cat, {0.1f, -0.05f, 0});
        if (c.climbs) {
            EXPECT_GT(r.position.x, 3.5f) << c.stepHeight;
            EXPECT_NEAR(r.position.y, c.stepHeight + 0.04f, 0.01f) << c.stepHeight;
        } else {
            EXPECT_LT(r.position.x, 1.5f - 0.5f + 0.01f) << c.stepHeight;  // a low edge meets the rounded bottom
            EXPECT_GT(r.position.x, 1.5f - 0.5f - 0.05f) << c.stepHeight;
            EXPECT_NEAR(r.position.y, 0.04f, 0.01f) << c.stepHeight;
        }
        // Holds on top of the step as well as in front of it, as the last move presses down in
        // both cases.
        EXPECT_TRUE(r.grounded) << c.stepHeight;
    }
}

TEST_F(CharacterTest, WalksUpSlopesWithinItsLimitOnly) {
    struct Case {
        float degrees;
        float perFrame;  // slow steps rise less than the step offset even on steep slopes
        bool climbs;
    };
    // The slow 60 degree case rises only 0.03 * tan 60 = 0.052 a frame, far below the step offset
    // of 0.3. The slope limit of 45 therefore has to stop it, or the character would go up the
    // ramp as if it were many small steps.
    for (const Case& c : {Case{20, 0.1f, true}, Case{35, 0.1f, true}, Case{35, 0.03f, true}, Case{60, 0.1f, false},
                          Case{60, 0.03f, false}}) {
        PhysicsWorld w;
        w.add(boxDesc({40, 1, 40}), at({0, -0.5f, 0}));
        // A 10 m ramp whose top surface leaves the floor at x = 2.
        float a = c.degrees * kDegToRad;
        // Half the length (5) up the slope from (2, 0), then half the thickness (0.5) down at
        // right angles to it, so that the top surface and not the middle of the box starts at x =
        // 2. At 35 degrees this is about (6.38, 2.46).
        Vec3 centre{2 + 5 * std::cos(a) + 0.5f * std::sin(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0};
        w.add(boxDesc({10, 1, 4}), at(centre, Quat::euler(0, 0, c.degrees)));
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at({0, 0.04f, 0}), 0.3f, 45);
        MoveResult r;
        // Both speeds cover about the same 5 m: 50 moves of 0.1 or 166 of 0.03.
        int frames = static_cast<int>(5 / c.perFrame);
        for (int i = 0; i < frames; ++i) r = w.moveCharacter(cat, {c.perFrame, -c.perFrame, 0});
        if (c.climbs) {
            EXPECT_GT(r.position.x, 4.5f) << c.degrees << " at " << c.perFrame;
            // The surface at x is (x - 2) * tan(a) high. Measuring from 2.5 leaves half a metre of
            // slack, but still fails a character that went into the ramp instead of up it.
            EXPECT_GT(r.position.y, (r.position.x - 2.5f) * std::tan(a)) << c.degrees << " at " << c.perFrame;
        } else {
            EXPECT_LT(r.position.x, 2.5f) << c.degrees << " at " << c.perFrame;
            EXPECT_LT(r.position.y, 0.35f) << c.degrees << " at " << c.perFrame;
        }
    }
}

// Upright boxes are met in closed form, any other box through Bullet's own sweep. The same solid
// standing upright and laid on its side (sizes swapped, turned 90 degrees about x) must stop the
// same moves at the same places: at faces, edges and corners, from apart and from touching.
TEST_F(CharacterTest, UprightBoxesStopMovesWhereBulletsSweepDoes) {
    struct Case {
        const char* name;
        Vec3 size;  // of the box, upright
        Vec3 centre;
        float yaw;  // degrees about y
        Vec3 start;
        Vec3 perFrame;
        int frames;
        // A case that gives 0 turns step climbing off, so the box is met as an obstacle only.
        float stepOffset = 0.3f;
    };
    const Case cases[] = {
        {"into a face", {1, 4, 10}, {3, 2, 0}, 0, {0, 0.04f, 0}, {0.4f, -0.05f, 0}, 8},
        {"onto an upright edge", {2, 4, 2}, {3, 2, 3}, 0, {0, 0.04f, 0.2f}, {0.3f, -0.05f, 0.3f}, 10},
        {"along a face at a slant", {1, 4, 10}, {3, 2, 0}, 0, {1.8f, 0.04f, -3}, {0.03f, -0.05f, 0.5f}, 10},
        {"down onto a top edge", {2, 0.5f, 2}, {0, 0.25f, 0}, 0, {1.3f, 1.5f, 0}, {0, -0.3f, 0}, 8},
        {"down onto a corner", {2, 0.5f, 2}, {0, 0.25f, 0}, 0, {1.25f, 1.5f, 1.25f}, {0, -0.3f, 0}, 8},
        {"up into a ceiling", {4, 0.5f, 4}, {0, 3.25f, 0}, 0, {0, 0.04f, 0}, {0, 0.4f, 0}, 5},
        {"up a step", {4, 0.25f, 4}, {3.5f, 0.125f, 0}, 0, {0, 0.04f, 0}, {0.1f, -0.05f, 0}, 40},
        {"up a step at a slant", {4, 0.25f, 4}, {3.5f, 0.125f, 0}, 0, {0, 0.04f, 1}, {0.1f, -0.05f, 0.06f}, 40},
        {"over a step's corner", {2, 0.25f, 2}, {0, 0.125f, 0}, 0, {-2, 0.04f, -1.6f}, {0.1f, -0.05f, 0.07f}, 40},
        {"down past a corner at a slant", {2, 0.5f, 2}, {0, 0.25f, 0}, 0, {1.4f, 1.5f, 1.1f}, {-0.02f, -0.3f, -0.03f}, 8},
        {"past a corner onto an edge", {2, 0.5f, 2}, {0, 0.25f, 0}, 0, {-1.3f, 0.41f, 1.8f}, {0.6f, 0, -0.6f}, 3, 0},
        {"into a turned wall", {1, 4, 10}, {3, 2, 0}, 30, {0, 0.04f, 0}, {0.3f, -0.05f, 0.1f}, 12},
        {"away from a touching wall", {1, 4, 10}, {3, 2, 0}, 0, {1.96f, 0.04f, 0}, {-0.2f, -0.05f, 0}, 3},
        {"into a touching wall", {1, 4, 10}, {3, 2, 0}, 0, {1.965f, 0.04f, 0}, {0.2f, -0.05f, 0.05f}, 3},
    };
    // Plays one case in a fresh world and keeps the result of each move, so that a difference
    // between the two ways is reported at the frame where it begins.
    auto play = [](const Case& c, bool onItsSide) {
        PhysicsWorld w;
        auto add = [&](Vec3 size, Vec3 centre, float yaw) {
            Quat turn = Quat::euler(0, yaw, 0);
            if (!onItsSide) return w.add(boxDesc(size), at(centre, turn));
            // Swapping y and z in the size and turning 90 degrees about x fill the same space: {1,
            // 4, 10} becomes {1, 10, 4}, which again stands 4 high and 10 long. The quarter turn
            // stands on the right so that it applies before the yaw.
            return w.add(boxDesc({size.x, size.z, size.y}), at(centre, turn * Quat::euler(90, 0, 0)));
        };
        // The floor goes through `add` too, so it is laid on its side along with the box and
        // grounding is compared both ways as well.
        add({40, 1, 40}, {0, -0.5f, 0}, 0);
        add(c.size, c.centre, c.yaw);
        BodyId cat = w.addCharacter(0.5f, 2, {0, 1, 0}, 0, at(c.start), c.stepOffset);
        std::vector<MoveResult> results;
        for (int i = 0; i < c.frames; ++i) results.push_back(w.moveCharacter(cat, c.perFrame));
        return results;
    };
    for (const Case& c : cases) {
        std::vector<MoveResult> closed = play(c, false);
        std::vector<MoveResult> bullet = play(c, true);
        for (int i = 0; i < c.frames; ++i) {
            const MoveResult& a = closed[i];
            const MoveResult& b = bullet[i];
            EXPECT_TRUE(near(a.position, b.position, 0.003f)) << c.name << ", frame " << i;
            EXPECT_EQ(a.grounded, b.grounded) << c.name << ", frame " << i;
            EXPECT_EQ(a.sides, b.sides) << c.name << ", frame " << i;
            EXPECT_EQ(a.above, b.above) << c.name << ", frame " << i;
            EXPECT_EQ(a.hits.size(), b.hits.size()) << c.name << ", frame " << i;
            // A difference in the number of hits does not end the test, so the shorter list bounds
            // the index.
            for (std::size_t h = 0; h < std::min(a.hits.size(), b.hits.size()); ++h) {
                // Ids can be compared across the two worlds because both add floor, box and
                // character in the same order. The hits must come in the same order too.
                EXPECT_EQ(a.hits[h].other, b.hits[h].other) << c.name << ", frame " << i;
                EXPECT_TRUE(near(a.hits[h].normal, b.hits[h].normal, 0.02f)) << c.name << ", frame " << i;
                // Against an upright face the capsule touches along a line: any height of it will do.
                Vec3 pa = a.hits[h].point;
                Vec3 pb = b.hits[h].point;
                if (std::abs(a.hits[h].normal.y) < 0.01f) pa.y = pb.y;
                EXPECT_TRUE(near(pa, pb, 0.003f)) << c.name << ", frame " << i;
            }
        }
    }
}

TEST_F(CharacterTest, NeverFallsByItself) {
    BodyId cat = character({0, 3, 0});

    MoveResult r = world.moveCharacter(cat, {0.5f, 0, 0});
    // Stepping the world must not pull the character down either: it hangs at y = 3 after 20
    // steps, as gravity is left to whoever moves it.
    steps(20);

    EXPECT_FALSE(r.grounded);
    EXPECT_TRUE(near(world.pose(cat).position, {0.5f, 3, 0}, 1e-4f));
}

TEST_F(CharacterTest, GroundedWhenAMoveThatDoesNotRiseMeetsTheGround) {
    struct Case {
        float startY;
        float moveY;
        bool grounded;
        float endY;
    };
    // A fall of 1 from 0.5 is cut short at 0.04, and a move of 0 on the floor still counts as
    // grounded. Rising by 0.5 from the floor does not, although the character stood on it when the
    // move began.
    for (const Case& c : {Case{0.5f, -1, true, 0.04f}, Case{0.04f, -0.01f, true, 0.04f},
                          Case{0.04f, 0, true, 0.04f}, Case{3, -0.5f, false, 2.5f},
                          Case{0.04f, 0.5f, false, 0.54f}}) {
        BodyId cat = character({0, c.startY, 0});
        MoveResult r = world.moveCharacter(cat, {0, c.moveY, 0});
        EXPECT_EQ(r.grounded, c.grounded) << c.startY << " by " << c.moveY;
        EXPECT_EQ(touched(r, floor), c.grounded) << c.startY << " by " << c.moveY;
        EXPECT_NEAR(r.position.y, c.endY, 0.01f) << c.startY << " by " << c.moveY;
        EXPECT_FALSE(r.sides);
        // Leaves only the floor in the shared world for the next case.
        world.remove(cat);
    }
}

TEST_F(CharacterTest, CeilingStopsARiseAndCountsAsAbove) {
    BodyId ceiling = world.add(boxDesc({10, 1, 10}), at({0, 3, 0}));  // underside at 2.5
    BodyId cat = character();

    MoveResult r = world.moveCharacter(cat, {0, 1, 0});

    EXPECT_TRUE(r.above);
    EXPECT_FALSE(r.grounded);
    EXPECT_TRUE(touched(r, ceiling));
    // Only 0.46 of the rise of 1 is left over: the underside at 2.5 less the height of 2 and the
    // gap.
    EXPECT_NEAR(r.position.y, 2.5f - 2 - 0.04f, 0.01f);
}

TEST_F(CharacterTest, PassesUnderAnOverhangTooLowForItsStepLift) {
    // Clearance 2.2 m: a capsule lifted by its 0.3 m step offset would catch on the edge.
    BodyId overhang = world.add(boxDesc({4, 1, 4}), at({4, 2.7f, 0}));
    BodyId cat = character();

    MoveResult r = walk(cat, {0.1f, -0.05f, 0}, 40);

    // Forty moves ask for x = 4, so hardly any may be lost at the overhang's edge at x = 2.
    // Standing, the capsule's top is at 2.04 and fits under 2.2; lifted by 0.3 it would be at
    // 2.34.
    EXPECT_GT(r.position.x, 3.9f);
    EXPECT_NEAR(r.position.y, 0.04f, 0.01f);
    EXPECT_FALSE(r.above) << "feeling for a step is no bump on the head";
    EXPECT_FALSE(touched(r, overhang));
}

TEST_F(CharacterTest, ReportsEachColliderItMetOnce) {
    BodyId wall = world.add(boxDesc({1, 4, 10}), at({3, 2, 0}));
    BodyId cat = character();

    MoveResult r = world.moveCharacter(cat, {5, -0.2f, 0.5f});

    // One move runs into the wall, slides along it and presses on the floor, yet each body gets a
    // single entry however often the slide meets it.
    ASSERT_EQ(r.hits.size(), 2u);
    EXPECT_TRUE(touched(r, wall));
    EXPECT_TRUE(touched(r, floor));
    EXPECT_TRUE(r.grounded);
    EXPECT_TRUE(r.sides);
}

TEST_F(CharacterTest, WalksThroughTriggersAndEntersThem) {
    BodyId zone = world.add(boxDesc({1, 4, 4}, Motion::Static, true), at({2, 2, 0}));
    BodyId cat = character();

    MoveResult r = world.moveCharacter(cat, {2, 0, 0});
    EXPECT_NEAR(r.position.x, 2, 1e-4f);
    EXPECT_FALSE(touched(r, zone));
    // The move ends at x = 2, inside the zone from 1.5 to 2.5, but the enter event comes out of
    // the next step, not out of moveCharacter.
    EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{zone, cat, true}}));

    // Goes on to x = 5, wholly clear of the zone, so the next step reports the exit with false.
    world.moveCharacter(cat, {3, 0, 0});
    EXPECT_EQ(stepOnce(), (std::vector<TriggerEvent>{{zone, cat, false}}));
}

TEST_F(CharacterTest, LayersThatDoNotMeetLetItThrough) {
    world.add(boxDesc({1, 4, 10}), at({3, 2, 0}));
    world.setLayerCollides(0, 4, false);
    BodyId cat = character({0, 0.5f, 0}, 4);

    // Wall and floor are both on layer 0, so the full move goes through: 5 along x, and from 0.5
    // down to -0.5.
    MoveResult r = world.moveCharacter(cat, {5, -1, 0});

    EXPECT_NEAR(r.position.x, 5, 1e-4f);
    EXPECT_NEAR(r.position.y, -0.5f, 1e-4f) << "the floor is on layer 0 too";
}

TEST_F(CharacterTest, DynamicBodiesBounceOffTheCharacter) {
    BodyId cat = character();
    BodyId crate = world.add(boxDesc({0.5f, 0.5f, 0.5f}, Motion::Dynamic), at({3, 1, 0}));
    world.setVelocity(crate, {-5, 0, 0});

    steps(60);

    // Touching distance is the character's radius plus half the crate, 0.5 + 0.25 = 0.75, with
    // 0.02 allowed for overlap in the solver.
    EXPECT_GT(world.pose(crate).position.x, 0.5f + 0.25f - 0.02f);
    // The character is not pushed back by the crate; only its own moves or a new pose change where
    // it is.
    EXPECT_TRUE(near(world.pose(cat).position, {0, 0.04f, 0}, 1e-5f));
}

TEST_F(CharacterTest, ItsVelocityIsHowItMovedBeforeTheStep) {
    BodyId cat = character();
    world.moveCharacter(cat, {0.1f, 0, 0});
    world.step(kStep);
    // The velocity is the way moved before the step divided by the step's time: 0.1 / 0.02 = 5.
    EXPECT_TRUE(near(world.velocity(cat), {5, 0, 0}, 1e-3f));

    world.setPose(cat, at({10, 0.04f, 0}));
    // No moveCharacter call came before this step, so the velocity falls back to zero; the 10 m
    // jump made by setPose does not count.
    world.step(kStep);
    EXPECT_TRUE(near(world.velocity(cat), {}, 1e-6f)) << "a teleport is no motion";
}

TEST_F(CharacterTest, DisabledCharacterDoesNotMove) {
    BodyId cat = character();
    world.setEnabled(cat, false);

    // The call is still valid on a disabled character: it returns the unchanged position and no
    // hits.
    MoveResult r = world.moveCharacter(cat, {1, 0, 0});

    EXPECT_TRUE(near(r.position, {0, 0.04f, 0}, 1e-6f));
    EXPECT_TRUE(r.hits.empty());
}

}  // namespace
