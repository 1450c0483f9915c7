/*
 * Checks which camera counts as the main one and how points convert between screen and world. The
 * main camera is looked up from the current tags, enabled flags and active objects, so later
 * changes alter the answer. The conversions depend on the camera's transform and field of view and
 * on the current screen size. Screen points have their origin at the bottom left, and the z of a
 * converted point is its depth along the camera's forward direction.
 */
#include "platform/media/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class CameraTest : public WorldTest {
protected:
    // Each call adds a camera to the same world, so the order of calls is the creation order that
    // main relies on.
    Camera& camera(const std::string& name, const std::string& tag = "MainCamera") {
        Camera* made = nullptr;
        build([&] {
            GameObject& o = GameObject::create(name);
            o.setTag(tag);
            made = &o.AddComponent<Camera>();
        });
        return *made;
    }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    struct Case {
        const char* tag;
        bool enabled, active;
        bool isMain;
    };
    const Case cases[] = {
        {"MainCamera", true, true, true},
        {"Untagged", true, true, false},
        {"MainCamera", false, true, false},
        {"MainCamera", true, false, false},
    };
    for (const Case& c : cases) {
        // Clears the world of the row before, whose camera could otherwise be returned as main.
        ProcessState::resetAll();
        Camera& cam = camera("cam", c.tag);
        cam.setEnabled(c.enabled);
        cam.gameObject().SetActive(c.active);
        EXPECT_EQ(Camera::main(), c.isMain ? &cam : nullptr)
            << c.tag << " enabled " << c.enabled << " active " << c.active;
    }
}

TEST_F(CameraTest, MainPicksInCreationOrderAndFollowsChanges) {
    Camera& other = camera("minimap", "Untagged");
    Camera& first = camera("first");
    Camera& second = camera("second");
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    other.gameObject().setTag("MainCamera");
    // "minimap" was tagged last but created first, and creation order decides.
    EXPECT_EQ(Camera::main(), &other);
    Destroy(other.gameObject());
    // The frame lets the destruction take effect before main is asked again.
    step();
    EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, TheRayThroughTheCentreIsTheCamerasForwardFromTheNearPlane) {
    Camera& cam = camera("cam");
    cam.transform().setPosition({1, 2, 3});
    cam.transform().setEulerAngles({20, 135, 0});
    cam.nearClipPlane = 0.5f;
    // The centre of a 1280 by 720 screen.
    Ray ray = cam.ScreenPointToRay({640, 360});
    Vec3 forward = cam.transform().forward();
    EXPECT_TRUE(approximately(ray.direction, forward)) << ray.direction.x << "," << ray.direction.y << "," << ray.direction.z;
    EXPECT_TRUE(approximately(ray.origin, Vec3{1, 2, 3} + forward * 0.5f));
    EXPECT_TRUE(approximately(ray.GetPoint(2), ray.origin + forward * 2));
}

TEST_F(CameraTest, ScreenCornersFollowTheFieldOfViewAndTheScreensAspect) {
    // 90 degrees: the top edge is at 45 degrees up; a 2:1 screen is twice as wide.
    Screen::setSize(200, 100);
    Camera& cam = camera("cam");
    cam.fieldOfView = 90;
    // At depth 1 the visible half height is tan(45) = 1 and the half width is 2, so this point is
    // the top right corner. At depth 2 both double, and {-4, -2, 2} lands on the bottom left.
    EXPECT_TRUE(approximately(cam.WorldToScreenPoint({2, 1, 1}), Vec3{200, 100, 1}));
    EXPECT_TRUE(approximately(cam.WorldToScreenPoint({-4, -2, 2}), Vec3{0, 0, 2}));
    EXPECT_TRUE(approximately(cam.ScreenPointToRay({200, 100}).direction, Vec3{2, 1, 1}.normalized()));
}

TEST_F(CameraTest, WorldToScreenPointInvertsScreenPointToRay) {
    struct Case {
        int width, height;
        Vec2 point;
        float distance;
    };
    const Case cases[] = {
        {1280, 720, {640, 360}, 5}, {1280, 720, {0, 0}, 1},     {1280, 720, {1280, 720}, 30},
        {720, 1280, {100, 1200}, 3}, {800, 600, {799, 1}, 0.5f},
    };
    Camera& cam = camera("cam");
    cam.transform().setPosition({-3, 1.5f, 8});
    cam.transform().setEulerAngles({10, -60, 0});
    cam.fieldOfView = 45;
    for (const Case& c : cases) {
        // The size must be set before both conversions, since each of them uses the current
        // aspect.
        Screen::setSize(c.width, c.height);
        Ray ray = cam.ScreenPointToRay(c.point);
        Vec3 world = ray.GetPoint(c.distance);
        Vec3 back = cam.WorldToScreenPoint(world);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.point.x << "," << c.point.y);
        EXPECT_NEAR(back.x, c.point.x, 1e-2);
        EXPECT_NEAR(back.y, c.point.y, 1e-2);
        // The depth is measured from the camera's position along forward. It differs from
        // c.distance, which runs along the ray from the ray's own origin.
        EXPECT_NEAR(back.z, (world - cam.transform().position()).dot(cam.transform().forward()), 1e-3);
    }
}

TEST_F(CameraTest, APointBehindTheCameraHasNegativeDepth) {
    Camera& cam = camera("cam");
    // The camera stands at the origin facing +Z, so a point at z = -4 is behind it.
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -4}).z, 0);
}

}  // namespace
