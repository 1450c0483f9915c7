/*
 * Checks that the screen's size and orientation are process-wide state which
 * ProcessState::resetAll puts back to 1280 by 720, landscape left, and that setSize raises each
 * side to at least one pixel.
 */
#include "platform/ui/Screen.h"

#include "platform/core/ProcessState.h"
#include "platform/core/ScreenOrientation.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

using ScreenTest = WorldTest;

TEST_F(ScreenTest, SizeAndOrientationReturnToLaunchValuesOnAProcessReset) {
    // Read before anything is set, so these pin the launch values themselves, not merely that a
    // reset restores what was there.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::setSize(720, 1280);
    Screen::setOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    ProcessState::resetAll();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(ScreenTest, ASizeBelowOnePixelIsOnePixel) {
    Screen::setSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
