/*
 * Runs three ready-made components in a small world and checks where they stand after a known
 * time. Each test sets the fields inside build, then advances frames and reads the transform or
 * the component's own state. Positions are compared with a tolerance, because movement adds up
 * over many frames.
 */
#include "platform/kits/ShineEffect.h"
#include "platform/kits/VirtualCamera.h"
#include "platform/kits/WaypointFollower.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

using KitsTest = WorldTest;

TEST_F(KitsTest, WaypointFollowerWalksThePointsAndRaisesRunEndedOnce) {
    WaypointFollower* walker = nullptr;
    // The waypoints are separate objects, and the walker holds references to their transforms.
    // They form an L: 2 units along X, then 2 units along Z.
    build([&] {
        walker = &GameObject::create("walker").AddComponent<WaypointFollower>();
        for (Vec3 p : {Vec3{2, 0, 0}, Vec3{2, 0, 2}}) {
            GameObject& point = GameObject::create("point");
            point.transform().setPosition(p);
            walker->waypoints.push_back(Ref<Transform>(&point.transform()));
        }
        walker->speed = 4;
    });
    runFor(0.5f);  // 2 units: at the first point
    EXPECT_TRUE(approximately(walker->transform().position(), Vec3{2, 0, 0}, 0.05f));
    EXPECT_FALSE(walker->runEnded);
    // At speed 4 this allows 2.4 units, enough for the 2 units of the second leg, so the walker
    // ends on the last point.
    runFor(0.6f);
    EXPECT_TRUE(approximately(walker->transform().position(), Vec3{2, 0, 2}, 1e-3f));
    EXPECT_TRUE(walker->runEnded);
    walker->runEnded = false;  // a reader clears it; it is not raised again
    runFor(1);
    EXPECT_FALSE(walker->runEnded);
    // The last leg ran along +Z, and the walker keeps that heading after it stops.
    EXPECT_TRUE(approximately(walker->transform().forward(), Vec3{0, 0, 1}, 1e-3f));
}

TEST_F(KitsTest, VirtualCameraTrailsItsFollowTargetAndLooksAtItsLookAtTarget) {
    VirtualCamera* cam = nullptr;
    GameObject* cat = nullptr;
    build([&] {
        cat = &GameObject::create("cat");
        cat->transform().setEulerAngles({0, 90, 0});  // facing +X
        cam = &GameObject::create("vcam").AddComponent<VirtualCamera>();
        cam->follow = &cat->transform();
        cam->lookAt = &cat->transform();
        // Without damping the camera reaches its place in a single step, so the exact offset can
        // be checked.
        cam->damping = 0;
    });
    step();
    // Behind the cat, which faces +X, is -X.
    EXPECT_TRUE(approximately(cam->transform().position(), Vec3{-4, 2, 0}, 1e-3f));
    Vec3 toCat = (cat->transform().position() - cam->transform().position()).normalized();
    EXPECT_TRUE(approximately(cam->transform().forward(), toCat, 1e-3f));
}

TEST_F(KitsTest, VirtualCameraWithDampingClosesTheGapOverTime) {
    VirtualCamera* cam = nullptr;
    build([&] {
        GameObject& target = GameObject::create("target");
        cam = &GameObject::create("vcam").AddComponent<VirtualCamera>();
        cam->follow = &target.transform();
        cam->transform().setPosition({10, 10, 10});
    });
    step();
    float first = Vec3::distance(cam->transform().position(), cam->desiredPosition());
    // One frame must not close the gap, which shows that the default damping is at work.
    EXPECT_GT(first, 1);
    runFor(2);
    EXPECT_LT(Vec3::distance(cam->transform().position(), cam->desiredPosition()), 0.01f);
}

TEST_F(KitsTest, ShineSweepsWhileOnAndRestsBetweenSweeps) {
    ShineEffect* shine = nullptr;
    build([&] { shine = &GameObject::create("tile").AddComponent<ShineEffect>(); });
    runFor(0.5f);
    // The sweep has moved by about 0.5 after half a second. At 1.5 s it has ended, and -1 stands
    // for no sweep.
    EXPECT_NEAR(shine->sweepPosition(), 0.5f, 0.02f);
    runFor(1);
    EXPECT_EQ(shine->sweepPosition(), -1);
    shine->setEnabled(false);
    EXPECT_EQ(shine->sweepPosition(), -1);
}

}  // namespace
