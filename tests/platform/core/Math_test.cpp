/*
 * Checks rotation and angle helpers against directions and angles known by hand.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

using namespace wl;

TEST(Math, EulerRoundTripsThroughQuaternion) {
    for (Vec3 e : {Vec3{0, 90, 0}, Vec3{30, 45, 0}, Vec3{10, 200, 5}}) {
        Vec3 back = Quat::euler(e).eulerAngles();
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation.
        EXPECT_TRUE(approximately(Quat::angle(Quat::euler(back), Quat::euler(e)), 0, 0.05f)) << e.x << "," << e.y;
    }
}

TEST(Math, YawTurnsForwardToTheRight) {
    Vec3 v = Quat::euler(0, 90, 0) * Vec3::forward();
    EXPECT_TRUE(approximately(v, Vec3{1, 0, 0}));
}

TEST(Math, LookRotationFacesTheDirection) {
    Vec3 dir = Vec3{1, 0, 1}.normalized();
    EXPECT_TRUE(approximately(Quat::lookRotation(dir) * Vec3::forward(), dir));
}

TEST(Math, DeltaAngleTakesTheShorterWay) {
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    // The plain difference is 340 degrees; going 20 the other way is shorter.
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
}
