// Text play with the shipped content: a person types commands and reads the screen.
#include "app/PlayCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/CrossPromo.h"
#include "app/TemporaryFolder.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "support/AnotherGame.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

using namespace wl::app;

namespace {

std::string play(const std::string& typed, std::vector<std::string> options = {}) {
    TemporaryFolder data("whisker-play-test");
    std::istringstream in(typed);
    std::ostringstream out;
    options.insert(options.end(), {"--data-dir", data.path()});
    EXPECT_EQ(playInTerminal(options, WHISKER_CONTENT_DIR, in, out), 0);
    wl::LogSinks::setConsole(true);
    return out.str();
}

TEST(PlayCommand, APersonWinsQuestZeroFromAFreshInstallByTyping) {
    std::string screen = play(
        "wait 1\n"
        "tap acceptPrivacyButton\n"
        "wait 2\n"
        "tap playButton\n"
        "wait 0.5\n"
        "tap shopPlayButton\n"
        "wait 0.5\n"
        "tap kittenModeButton\n"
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

TEST(PlayCommand, APersonClaimsFreeCoinsAndBuysADressedCatInTheWardrobe) {
    std::string screen = play(
        "wait 1\n"
        "tap acceptPrivacyButton\n"
        "wait 2\n"
        "tap wardrobeButton\n"
        "tap wardrobeHelpOk\n"
        "tap freeCoinsButton\ntap freeCoinsButton\ntap freeCoinsButton\n"
        "tap catButton1\n"
        "tap getButton\n"
        "tap confirmBuyButton\n"
        "tap outfitsTab\n"
        "tap outfitToggle\n"
        "tap outfitButton2\n"
        "quit\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[PriceText] PRICE:300"), std::string::npos);
    EXPECT_NE(screen.find("[coinstimer] 2"), std::string::npos);  // 24 hours, or a second less
    const std::string last = screen.substr(screen.rfind("== scene"));
    EXPECT_NE(last.find("== scene MainMenu   coins 0"), std::string::npos) << last;
    EXPECT_NE(last.find("wardrobe: cat 1, outfit 2"), std::string::npos) << last;
    EXPECT_NE(last.find("[getButton] FREE"), std::string::npos) << last;
    // The free-coin button waits out its day.
    EXPECT_EQ(last.find("freeCoinsButton \"Free coins +100\","), std::string::npos) << last;
}

TEST(PlayCommand, ThePromotedTitleIsShownOnTheMenu) {
    wl::test::LocalHttpServer server;
    const std::string picture = wl::test::encodePng(4, 2, 4, wl::test::filled(4, 2, {10, 20, 30, 255}));
    server.route("/banner.png", {.body = picture});
    server.route("/native.png", {.body = picture});
    server.route("/feed.json", {.body = R"({"Items": [{"GameId": "Cat Cafe", "GameLink": "https://store.example/apps/cat-cafe",
        "Banner": ")" + server.url("/banner.png") + R"(", "Native": ")" + server.url("/native.png") + R"("}]})"});
    wl::CrossPromo::useFeedAddress(server.url("/feed.json"));
    std::string screen = play("until downloads 5\nuntil scene MainMenu 10\nwait 0.5\nuntil downloads 5\nquit\n");
    wl::CrossPromo::useFeedAddress("");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("promotion promoBanner: Cat Cafe"), std::string::npos) << screen;
    EXPECT_NE(screen.find("promoBanner, promoNative"), std::string::npos) << screen;
}

TEST(PlayCommand, ExitInTheMainMenuEndsThePlay) {
    std::string screen = play("wait 1\ntap acceptPrivacyButton\nwait 2\ntap exitButton\ntap exitYesButton\nwait 5\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("The game has quit."), std::string::npos) << screen;
}

// Plays a little on `dataDir`, whose store cannot take the progress for `reason`.
void expectUnsavedProgressSaidOnceAndPlayGoesOn(const std::string& dataDir, const std::string& reason) {
    std::istringstream in("wait 1\nquit\n");
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(playInTerminal({"--data-dir", dataDir}, WHISKER_CONTENT_DIR, in, out), 0);
    std::string err = ::testing::internal::GetCapturedStderr();
    wl::LogSinks::setConsole(true);
    const std::string screen = out.str();
    const std::string notice = reason + ": progress will not be saved";
    EXPECT_NE(err.find(reason + "; progress will not be saved"), std::string::npos) << err;
    EXPECT_NE(screen.find(notice), std::string::npos) << screen;
    EXPECT_EQ(screen.find(notice), screen.rfind(notice)) << "said once";
    EXPECT_NE(screen.find("== scene"), std::string::npos) << "the game goes on";
}

TEST(PlayCommand, AStoreThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    TemporaryFolder data("whisker-play-test");
    const std::string notAFolder = data.path() + "/file";
    std::ofstream(notAFolder) << "a file, not a folder";
    expectUnsavedProgressSaidOnceAndPlayGoesOn(notAFolder, "the store cannot be written");
}

TEST(PlayCommand, ASecondGameOnTheSameFolderSaysItsProgressWillNotBeSaved) {
    TemporaryFolder data("whisker-play-test");
    const wl::test::AnotherGame first(wl::settingsFileIn(data.path()));
    expectUnsavedProgressSaidOnceAndPlayGoesOn(data.path(), "another game is using the store");
}

TEST(PlayCommand, TheMenuShowsTheCharacterOnShowTheRewardsAndTheMusic) {
    std::string screen = play(
        "wait 1\n"
        "tap acceptPrivacyButton\n"
        "wait 2\n"
        "tap playButton\n"
        "tap nextCharacterButton\n"
        "quit\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("daily reward: day 1 next, claimable: day 1"), std::string::npos) << screen;
    EXPECT_NE(screen.find("timed reward: opens in "), std::string::npos) << screen;
    EXPECT_NE(screen.find("music on"), std::string::npos) << screen;
    EXPECT_NE(screen.find("character 1 of 3 on show: Ginger, owned"), std::string::npos) << screen;
    EXPECT_NE(screen.find("character 2 of 3 on show: Snowball, price 500 coins"), std::string::npos) << screen;
}

// The README's "How to play", typed as written: only the words the screen shows.
TEST(PlayCommand, ThePersonInTheReadmeWinsQuestZeroWithTheWordsOnTheScreen) {
    std::string screen = play(
        "wait 1\ntap accept\nwait 2\ntap play\ntap play\ntap kitten\ntap 1\nwait 5\n"
        "tap ok\ntap ok\ntap ok\ntap play\nwait 4\ntap \"lets go\"\nwalk arrow\ntap cook\nwait 6\nquit\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("kittenLevel1 \"2\" (locked)"), std::string::npos);
    EXPECT_NE(screen.find("nearby: cooking point (the guide arrow's)"), std::string::npos) << screen;
    EXPECT_NE(screen.find("== scene MainScene   coins 500"), std::string::npos);
}

TEST(PlayCommand, HelpListsTheCommandsAndAMistakeIsExplained) {
    std::string screen = play("help\nhelp all\ntap nowhere\nwlak arrow\nquit\n");
    EXPECT_NE(screen.find("walk PLACE"), std::string::npos);
    EXPECT_NE(screen.find("walk TARGET [SECONDS]"), std::string::npos) << "help all lists the scenario language";
    EXPECT_NE(screen.find("no button \"nowhere\" on the screen"), std::string::npos) << screen;
    EXPECT_NE(screen.find("there is no command \"wlak\"; did you mean walk?"), std::string::npos) << screen;
}

}  // namespace
