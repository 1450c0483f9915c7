/*
 * Runs one orbit camera test over three values of modeon::mod, checking which character is
 * circled, at what height and distance, how fast the camera turns and where it looks. The mode is
 * a global and is set before build(), so it is already in place when the camera starts on the
 * first step.
 */
#include "presentation/OrbitPlayer.h"

#include <cmath>

#include "frontend/modeon.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

struct OrbitCase {
    int mode;
    bool circlesGirl;
    // The y part is the height kept throughout; z is the horizontal distance, and x is 0 in each
    // case.
    Vec3 startOffset;  // from the circled character
};

class OrbitPlayerTest : public WorldTest, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitPlayerTest, CirclesTheModesCharacterAtItsStartingHeightLookingAtTheOffsetPoint) {
    const OrbitCase& c = GetParam();
    modeon::mod = c.mode;
    OrbitPlayer* orbit = nullptr;
    Transform *kitten = nullptr, *girl = nullptr;
    build([&] {
        kitten = &GameObject::create("kitten").transform();
        kitten->setPosition({10, 0, 0});
        girl = &GameObject::create("girl").transform();
        girl->setPosition({-10, 0, 5});
        orbit = &GameObject::create("orbit camera").AddComponent<OrbitPlayer>();
        orbit->kitten = kitten;
        orbit->girl = girl;
        orbit->turnSpeed = 90;
        orbit->offset = {0, 1, 0};
    });
    Transform& circled = c.circlesGirl ? *girl : *kitten;
    // Degrees turned about the character since the start, from above.
    auto turned = [&] {
        Vec3 from = orbit->transform().position() - circled.position();
        EXPECT_NEAR(from.y, c.startOffset.y, 1e-3f);
        EXPECT_NEAR(std::hypot(from.x, from.z), c.startOffset.z, 1e-3f);
        // With x passed first, atan2 measures from the +z axis, where the start offset points, so
        // the angle begins at 0. The absolute value accepts a turn in either direction.
        return std::abs(deltaAngle(0, std::atan2(from.x, from.z) * kRadToDeg));
    };
    step();  // starts, and turns for its first frame
    EXPECT_EQ(orbit->player.get(), &circled);
    EXPECT_NEAR(turned(), 90.0f / 60, 1e-2f);
    runFor(1);
    // At 60 frames a second the first step turns 90 / 60 = 1.5 degrees and the following second
    // adds 90, making 91.5.
    EXPECT_NEAR(turned(), 90 + 90.0f / 60, 1e-2f);
    Vec3 toLookAt = (circled.position() + Vec3{0, 1, 0} - orbit->transform().position()).normalized();
    EXPECT_TRUE(approximately(orbit->transform().forward(), toLookAt, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Modes, OrbitPlayerTest,
                         ::testing::Values(OrbitCase{0, false, {0, 2, 2}}, OrbitCase{1, true, {0, 5, 4}},
                                           OrbitCase{2, false, {0, 2, 2}}));

}  // namespace
