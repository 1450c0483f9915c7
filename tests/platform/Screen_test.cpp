/*
 * Checks the screen size as process-wide state: it starts at 1280x720, takes the size it is given,
 * and returns to the default when the process state is reset.
 */
#include "platform/ProcessState.h"
#include "platform/Screen.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

using ScreenTest = WorldTest;

TEST_F(ScreenTest, SizeIsSetByTheFrontEndAndResetForANewProcess) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Screen::setSize(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    ProcessState::resetAll();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

TEST_F(ScreenTest, SizeThatIsNotPositiveIsAnErrorAndKeepsTheSize) {
    Screen::setSize(800, 600);
    // Each pair has one bad dimension, zero or negative. The call is refused as a whole: the valid
    // 600 of the first pair is not taken over either, and each refusal writes its own line.
    for (auto [w, h] : {std::pair{0, 600}, std::pair{800, -1}}) Screen::setSize(w, h);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"Screen: size 0x600 is not a screen size",
                                                      "Screen: size 800x-1 is not a screen size"}));
}

}  // namespace
