/*
 * Drives a path follower along short hand-written paths and checks where it goes and when it
 * reports arrival. It can be used in two ways: advance() returns the next position itself, while
 * update() takes a position the caller moved and steeringDirection() says where to head next. Both
 * work on the ground plane, so height affects neither distance nor direction. A path has to be set
 * first, and setting another starts over.
 */
#include "platform/navigation/NavPathFollower.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace wl;

namespace {

constexpr float kFrame = 1.0f / 60;
// One minute of frames, so a follower that never arrives fails the test instead of hanging it. The
// slowest walk, 14 m at 1 m/s, needs about 840.
constexpr int kFrameLimit = 60 * 60;

// An L-shaped walk: 6 m along +x, then 8 m along +z.
NavMesh::Path lPath() { return {{{0, 0, 0}, {6, 0, 0}, {6, 0, 8}}, true}; }
constexpr float kLLength = 14;

float groundDistance(Vec3 a, Vec3 b) { return Vec3::distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST(NavPathFollower, WalksThePathAtTheGivenSpeedAndStopsOnTheEnd) {
    for (float speed : {1.0f, 3.5f, 7.0f}) {
        SCOPED_TRACE(speed);
        NavPathFollower follower;
        follower.setPath(lPath());
        Vec3 position{0, 0, 0};
        int frames = 0;
        while (!follower.arrived() && frames < kFrameLimit) {
            Vec3 next = follower.advance(position, speed, kFrame);
            EXPECT_LE(groundDistance(position, next), speed * kFrame + 1e-4f);
            position = next;
            ++frames;
        }
        ASSERT_TRUE(follower.arrived());
        // At 3.5 m/s the 14 m take 4 s, or 240 frames; two frames of slack cover the rounding.
        EXPECT_NEAR(frames * kFrame, kLLength / speed, 2 * kFrame);
        EXPECT_TRUE(approximately(position, {6, 0, 8}));
        EXPECT_TRUE(approximately(follower.advance(position, speed, kFrame), position));
        EXPECT_FLOAT_EQ(follower.remainingDistance(position), 0);
    }
}

TEST(NavPathFollower, OneLongStepTurnsTheCornersAndEndsOnTheLastOne) {
    NavPathFollower follower;
    follower.setPath(lPath());
    // Of the 8 m, 6 use up the first leg and the other 2 carry on round the corner.
    EXPECT_TRUE(approximately(follower.advance({0, 0, 0}, 8, 1), {6, 0, 2}));
    EXPECT_TRUE(approximately(follower.advance({6, 0, 2}, 100, 1), {6, 0, 8}));
    EXPECT_TRUE(follower.arrived());
}

TEST(NavPathFollower, StopsTheStoppingDistanceShortAlongThePath) {
    NavPathFollower follower;
    follower.setStoppingDistance(1.5f);
    follower.setPath(lPath());
    Vec3 position{0, 0, 0};
    for (int frames = 0; !follower.arrived() && frames < kFrameLimit; ++frames)
        position = follower.advance(position, 4, kFrame);
    ASSERT_TRUE(follower.arrived());
    // The 1.5 m is taken off the last leg: 8 - 1.5 = 6.5.
    EXPECT_TRUE(approximately(position, {6, 0, 6.5f}, 1e-3f));
    EXPECT_TRUE(approximately(follower.advance(position, 4, kFrame), position));
    EXPECT_EQ(follower.steeringDirection(position), Vec3{});
}

TEST(NavPathFollower, SteeringPointsAtTheNextCornerOnTheGround) {
    NavPathFollower follower;
    follower.setPath(lPath());
    // The order of the cases matters, since update() remembers the corners already passed. At (2,
    // 0, 2) the target is still (6, 0, 0); being 0.05 m from that corner moves it on, so from (5,
    // 0, 4) the direction is toward (6, 0, 8).
    struct Case {
        Vec3 position;
        Vec3 direction;
    };
    // Positions met in order by an agent that strays off the first leg; a pivot a metre above the path
    // (a character's capsule) steers the same.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}},
        {{3, 1, 0}, {1, 0, 0}},
        {{2, 0, 2}, Vec3{4, 0, -2}.normalized()},
        {{6, 1, 0.05f}, {0, 0, 1}},
        {{5, 0, 4}, Vec3{1, 0, 4}.normalized()},
        {{6, 1, 8}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y << "," << c.position.z);
        follower.update(c.position);
        EXPECT_TRUE(approximately(follower.steeringDirection(c.position), c.direction));
    }
    EXPECT_TRUE(follower.arrived());
}

TEST(NavPathFollower, JoystickStyleDriverArrivesThroughEveryCorner) {
    // The driver moves a raised pivot itself along the steering direction and reports where it is.
    NavPathFollower follower;
    follower.setStoppingDistance(0.2f);
    follower.setPath(lPath());
    Vec3 pivot{0, 1, 0};
    float closestToCorner = 1e9f;
    for (int frames = 0; !follower.arrived() && frames < kFrameLimit; ++frames) {
        pivot += follower.steeringDirection(pivot) * (5 * kFrame);
        follower.update(pivot);
        closestToCorner = std::min(closestToCorner, groundDistance(pivot, {6, 0, 0}));
    }
    ASSERT_TRUE(follower.arrived());
    // The driver may turn early, but only once it is within the corner radius, so it cannot cut
    // straight across the L.
    EXPECT_LE(closestToCorner, follower.cornerRadius());
    EXPECT_LE(groundDistance(pivot, {6, 0, 8}), 0.2f + 1e-3f);
}

TEST(NavPathFollower, HeightsFollowTheSlopeWhileDistancesStayOnTheGround) {
    NavPathFollower follower;
    follower.setPath({{{0, 0, 0}, {4, 2, 0}}, true});
    // The slope itself is about 4.47 m long, but 4 m are counted. A 2 m step is then half the way
    // and gains half the height.
    EXPECT_FLOAT_EQ(follower.remainingDistance({0, 0, 0}), 4);
    EXPECT_TRUE(approximately(follower.advance({0, 0, 0}, 2, 1), {2, 1, 0}));
}

TEST(NavPathFollower, NewPathStartsOverAndNoPathStandsStill) {
    NavPathFollower follower;
    follower.setPath(lPath());
    follower.advance({0, 0, 0}, 100, 1);
    ASSERT_TRUE(follower.arrived());

    follower.setPath({{{6, 0, 8}, {0, 0, 8}}, true});
    EXPECT_FALSE(follower.arrived());
    follower.update({6, 0, 8});
    EXPECT_TRUE(approximately(follower.steeringDirection({6, 0, 8}), {-1, 0, 0}));

    follower.clear();
    EXPECT_FALSE(follower.hasPath());
    EXPECT_TRUE(approximately(follower.advance({1, 0, 1}, 3, 1), {1, 0, 1}));
    // Having no path is not the same as having arrived, so a loop that waits for arrived() alone
    // would not end after clear().
    EXPECT_FALSE(follower.arrived());
    EXPECT_EQ(follower.steeringDirection({1, 0, 1}), Vec3{});
    EXPECT_FLOAT_EQ(follower.remainingDistance({1, 0, 1}), 0);
}

}  // namespace
