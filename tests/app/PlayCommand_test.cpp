// Text play with the shipped content: a person types commands and reads the screen.
#include "app/PlayCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/TemporaryFolder.h"
#include "platform/core/Log.h"

using namespace wl::app;

namespace {

std::string play(const std::string& typed) {
    TemporaryFolder data("whisker-play-test");
    std::istringstream in(typed);
    std::ostringstream out;
    EXPECT_EQ(playInTerminal({"--data-dir", data.path()}, WHISKER_CONTENT_DIR, in, out), 0);
    wl::LogSinks::setConsole(true);
    return out.str();
}

TEST(PlayCommand, APersonWinsQuestZeroFromAFreshInstallByTyping) {
    std::string screen = play(
        "wait 1\n"
        "tap acceptPrivacyButton\n"
        "tap playButton\n"
        "wait 0.5\n"
        "tap kittenStoryButton\n"
        "wait 0.5\n"
        "tap kittenLevel0\n"
        "wait 5\n"
        "tap tutorialOk0\ntap tutorialOk1\ntap tutorialOk2\ntap tutorialOk3\n"
        "wait 4\n"
        "tap infoBoxOk\n"
        "walk cookingPoint\n"
        "tap cookBtn\n"
        "wait 6\n"
        "quit\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("== scene MainScene   coins 500"), std::string::npos) << screen;
    EXPECT_NE(screen.find("guide arrow on kittenArrow points at cookingPoint"), std::string::npos);
    EXPECT_NE(screen.find("nextLevelButton \"Next level\""), std::string::npos);
}

TEST(PlayCommand, ExitInTheMainMenuEndsThePlay) {
    std::string screen = play("wait 1\ntap acceptPrivacyButton\ntap exitButton\ntap exitYesButton\nwait 5\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("The game has quit."), std::string::npos) << screen;
}

TEST(PlayCommand, HelpListsTheCommandsAndAMistakeIsExplained) {
    std::string screen = play("help\ntap nowhere\nquit\n");
    EXPECT_NE(screen.find("walk TARGET [SECONDS]"), std::string::npos);
    EXPECT_NE(screen.find("FAIL  play:2  tap nowhere"), std::string::npos);
    EXPECT_NE(screen.find("no object named nowhere"), std::string::npos);
}

}  // namespace
