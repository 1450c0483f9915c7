/*
 * Runs the follow camera through simulated frames and compares its transform with values worked
 * out separately, such as the positions from behind(). The base fixture puts a car at the origin
 * and a camera aimed at it; a test changes the camera's settings or moves the car, steps the
 * world, then reads the camera. Derived fixtures add parameterised headings, a wall on the line of
 * sight, and fixed viewpoints. Tests that compare with behind() set smooth to 0 first, so that no
 * easing of the heading is left over.
 */
#include "presentation/VehicleCamera.h"

#include <cmath>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/input/Input.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Degrees from -180 to 180, so that headings either side of north compare as numbers.
float signedYaw(const Transform& t) {
    // Takes a yaw between 0 and 360: 350 becomes -10, 190 becomes -170, and exactly 180 stays 180.
    float yaw = t.eulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
}

// Where the camera stands behind a target at the origin heading `yawDegrees` (0 is +Z, 90 +X).
Vec3 behind(float yawDegrees, float distance, float height, float pitchDegrees) {
    // The arm is split into a level part and a rise. For yaw 90, distance 5, height 1 and pitch
    // 20, the level part is 5 * cos 20 = 4.70 and the rise 5 * sin 20 = 1.71, giving (-4.70, 2.71,
    // 0).
    float yaw = yawDegrees * kDegToRad, pitch = pitchDegrees * kDegToRad;
    float across = distance * std::cos(pitch);
    return {-across * std::sin(yaw), height + distance * std::sin(pitch), -across * std::cos(yaw)};
}

class VehicleCameraTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            car = &GameObject::create("car").transform();
            camera = &GameObject::create("camera").AddComponent<VehicleCamera>();
            camera->target = car;
        });
    }

    Transform& cam() const { return camera->transform(); }
    void pressC() {
        Input::queueKeyPress(KeyCode::C);
        step();
    }

    Transform* car = nullptr;
    VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, FollowsBehindTheTargetAtTheFixedPitchWhateverTheTargetsPitch) {
    camera->smooth = 0;
    car->setEulerAngles({30, 90, 0});  // nose up: the camera's pitch does not follow it
    step();
    EXPECT_NEAR(cam().eulerAngles().x, 20, 1e-3f);
    EXPECT_NEAR(cam().eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(cam().eulerAngles().z, 0, 1e-3f);
    // 5, 1 and 20 are the camera's own distance, height and angle, which the test has not touched;
    // later tests lean on the same defaults.
    EXPECT_TRUE(approximately(cam().position(), behind(90, 5, 1, 20), 1e-3f));

    // What the vehicle sets when the player gets in, used from the next frame.
    camera->distance = 16.4f;
    camera->height = 1.84f;
    camera->Angle = 10;
    car->setPosition({0, 0, 7});
    step();
    EXPECT_TRUE(approximately(cam().position(), behind(90, 16.4f, 1.84f, 10) + Vec3{0, 0, 7}, 1e-3f));
}

TEST_F(VehicleCameraTest, TheHeadingEasesOnACriticallyDampedSpring) {
    // From rest, with omega = 2 / 0.3, one frame gives x = omega / 60 = 0.111 and a heading of 90
    // - (90 + 10) * decay. The rational approximation of exp(-x) common in game engines has decay
    // 0.89497 and gives 0.5033; exp(-x) itself, 0.89484, would give 0.516 and miss the tolerance.
    car->setEulerAngles({0, 90, 0});
    std::vector<float> yaws;
    for (int frame = 0; frame < 3; ++frame) {
        step();
        yaws.push_back(cam().eulerAngles().y);
    }
    // Smoothing time 0.3 s, frames of 1/60 s, starting at rest.
    EXPECT_NEAR(yaws[0], 0.5033f, 1e-3f);
    EXPECT_NEAR(yaws[1], 1.8937f, 1e-3f);
    EXPECT_NEAR(yaws[2], 3.9794f, 1e-3f);
}

TEST_F(VehicleCameraTest, TheHeadingNeverPassesTheTargetsAndSettlesOnIt) {
    car->setEulerAngles({0, 90, 0});
    float last = 0;
    // 180 frames of 1/60 s make 3 s, ten times the 0.3 s smoothing time, which is long enough to
    // settle within 0.01 degrees.
    for (int frame = 0; frame < 180; ++frame) {
        step();
        float yaw = cam().eulerAngles().y;
        ASSERT_GE(yaw, last - 1e-3f) << "frame " << frame;
        ASSERT_LE(yaw, 90 + 1e-3f) << "frame " << frame;
        last = yaw;
    }
    EXPECT_NEAR(last, 90, 0.01f);
}

struct TurnCase {
    float targetYaw;
    float firstStepSign;  // which way the camera, facing 0, turns first
};

class ShortestTurnTest : public VehicleCameraTest, public ::testing::WithParamInterface<TurnCase> {};

// A target that turned by 350 degrees is reached by turning 10 degrees the other way.
TEST_P(ShortestTurnTest, TheCameraTurnsTheShorterWayRound) {
    const TurnCase& c = GetParam();
    car->setEulerAngles({0, c.targetYaw, 0});
    step();
    EXPECT_GT(signedYaw(cam()) * c.firstStepSign, 0);
    // 350 folds to -10 and 190 to -170, so the bound in the loop also catches the long way round:
    // a heading of 11 is already past a goal of -10.
    float goal = c.targetYaw > 180 ? c.targetYaw - 360 : c.targetYaw;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        float yaw = signedYaw(cam());
        ASSERT_LE(std::abs(yaw), std::abs(goal) + 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(signedYaw(cam()), goal, 0.01f);
}

// 190 and 170 lie either side of a half turn, where the shorter way changes sign.
INSTANTIATE_TEST_SUITE_P(Headings, ShortestTurnTest,
                         ::testing::Values(TurnCase{350, -1}, TurnCase{10, 1}, TurnCase{190, -1},
                                           TurnCase{170, 1}));

TEST_F(VehicleCameraTest, NoSmoothingSnapsTheHeadingInOneFrame) {
    for (float smooth : {0.0f, -1.0f}) {
        SCOPED_TRACE(smooth);
        camera->smooth = smooth;
        car->setEulerAngles({0, car->eulerAngles().y + 120, 0});
        step();
        // The camera's yaw is rebuilt as a rotation without its pitch and compared as an angle, so
        // that 359.99 and 0 count as close. The second pass turns the car from 120 to 240, so it
        // cannot pass on the first one's result.
        EXPECT_NEAR(Quat::angle(Quat::euler(0, cam().eulerAngles().y, 0), car->rotation()), 0, 0.01f);
    }
}

// A frame without game time (adverts stop the clock) with the camera on its heading leaves the
// spring at rest; it used to be 0/0 there, and the camera never turned again.
TEST_F(VehicleCameraTest, AFrameWithoutGameTimeLeavesTheHeadingSpringAtRest) {
    Time::setTimeScale(0);
    // Car and camera both head 0 here, so the spring has no distance to cover and no time to do it
    // in.
    step();
    Time::setTimeScale(1);
    car->setEulerAngles({0, 90, 0});
    runFor(3);
    EXPECT_NEAR(cam().eulerAngles().y, 90, 0.01f);
}

TEST_F(VehicleCameraTest, WithoutATargetTheCameraStaysPut) {
    camera->target = nullptr;
    cam().setPosition({1, 2, 3});
    runFor(0.5f);
    EXPECT_EQ(cam().position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(errorLines().empty());
}

struct SightCase {
    const char* name;
    int mask;
    bool wallUp;
    float expectedDistance;
};

class LineOfSightTest : public VehicleCameraTest, public ::testing::WithParamInterface<SightCase> {};

// A wall 2.9 units behind the pivot, on layer 8; the camera looks down at 20 degrees.
TEST_P(LineOfSightTest, ABlockingWallPullsTheCameraInToItsSurface) {
    const SightCase& c = GetParam();
    GameObject* wall = nullptr;
    build([&] {
        wall = &GameObject::create("wall");
        wall->setLayer(8);
        wall->transform().setPosition({0, 1, -3});
        // 0.2 thick and centred at z = -3, so the near face is at -2.9. The sight line has climbed
        // to 1 + 2.9 * tan 20 = 2.06 there, well inside the wall's height.
        wall->AddComponent<BoxCollider>().size = {10, 10, 0.2f};
    });
    wall->SetActive(c.wallUp);
    camera->smooth = 0;
    camera->lineOfSightMask = c.mask;
    step(2);
    EXPECT_NEAR(Vec3::distance(cam().position(), {0, 1, 0}), c.expectedDistance, 1e-3f);
}

// 2.9 / cos 20 = 3.09 is the length along the tilted sight line to the face at -2.9; the other
// cases keep the full distance of 5.
INSTANTIATE_TEST_SUITE_P(
    Walls, LineOfSightTest,
    ::testing::Values(SightCase{"BlockingLayer", 1 << 8, true, 2.9f / std::cos(20 * kDegToRad)},
                      SightCase{"NothingBlocksByDefault", 0, true, 5},
                      SightCase{"OtherLayersDoNotBlock", ~(1 << 8), true, 5},
                      SightCase{"NoWall", 1 << 8, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleCameraTest, TheCameraSpringsBackOutTheFrameTheObstacleClears) {
    GameObject* crate = nullptr;
    build([&] {
        crate = &GameObject::create("crate");
        crate->setLayer(8);
        // At z = -2 the sight line is 1 + 2 * tan 20 = 1.73 high, so the crate sits on it.
        crate->transform().setPosition({0, 1.7f, -2});
        crate->AddComponent<BoxCollider>();
    });
    camera->smooth = 0;
    camera->lineOfSightMask = 1 << 8;
    step(2);
    EXPECT_LT(Vec3::distance(cam().position(), {0, 1, 0}), 2);
    crate->SetActive(false);
    // A single step, so a distance that eased back out would fail.
    step();
    EXPECT_NEAR(Vec3::distance(cam().position(), {0, 1, 0}), 5, 1e-3f);
}

TEST_F(VehicleCameraTest, WithNoViewpointsTheKeyLeavesTheCameraFollowing) {
    camera->smooth = 0;
    car->setPosition({10, 0, 0});
    pressC();
    EXPECT_TRUE(approximately(cam().position(), behind(0, 5, 1, 20) + Vec3{10, 0, 0}, 1e-3f));
    camera->CamSwitch();
    // The car moves for both checks, so a camera that had stopped following would be left behind.
    car->setPosition({20, 0, 0});
    step();
    EXPECT_TRUE(approximately(cam().position(), behind(0, 5, 1, 20) + Vec3{20, 0, 0}, 1e-3f));
}

class ViewpointTest : public VehicleCameraTest {
protected:
    void SetUp() override {
        VehicleCameraTest::SetUp();
        build([&] {
            for (Vec3 p : {Vec3{30, 5, 0}, Vec3{-30, 5, 0}}) {
                GameObject& view = GameObject::create("view");
                view.transform().setPosition(p);
                view.transform().setEulerAngles({0, p.x > 0 ? -90.0f : 90.0f, 0});
                views.push_back(&view.transform());
                camera->cameraSwitchView.push_back(&view.transform());
            }
        });
        camera->smooth = 0;
        step();
    }
    float angleTo(const Transform& view) const { return Quat::angle(cam().rotation(), view.rotation()); }

    std::vector<Transform*> views;
};

TEST_F(ViewpointTest, AViewpointPlacesTheCameraAtOnceAndEasesItsTurn) {
    float before = angleTo(*views[0]);
    pressC();
    EXPECT_EQ(cam().position(), views[0]->position());
    float after = angleTo(*views[0]);
    EXPECT_LT(after, before);
    EXPECT_GT(after, before * 0.8f);  // about a twelfth of the turn in a 1/60 s frame
    car->setPosition({0, 0, 50});
    // At about a twelfth a frame, 120 frames leave (11/12)^120 = 0.00003 of a turn of some 92
    // degrees, under the 0.01 allowed.
    runFor(2);
    EXPECT_EQ(cam().position(), views[0]->position());
    EXPECT_LT(angleTo(*views[0]), 0.01f);
}

// The key and CamSwitch step through the same cycle: follow, each viewpoint, follow again.
TEST_F(ViewpointTest, TheKeyAndCamSwitchCycleThroughTheViewpointsBackToFollowing) {
    pressC();
    EXPECT_EQ(cam().position(), views[0]->position());
    camera->CamSwitch();
    step();
    EXPECT_EQ(cam().position(), views[1]->position());
    pressC();
    EXPECT_TRUE(approximately(cam().position(), behind(0, 5, 1, 20), 1e-3f));
}

}  // namespace
