// Text play with the shipped content: a person types commands and reads the screen.
#include "app/PlayCommand.h"

#include <gtest/gtest.h>
// Raw SQLite only to hold the store's lock as another program would.
#include <sqlite3.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ads/CrossPromo.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/SettingsStore.h"
#include "support/AnotherGame.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

using namespace wl;
using namespace wl::app;

namespace {

// Runs one whole text play on a data folder of its own, so each call is a fresh install, and
// returns everything shown from first screen to last. Checks that look for a word therefore search
// all the screens, not just the final one.
std::string play(const std::string& typed, std::vector<std::string> options = {}) {
    TemporaryFolder data("whisker-play-test");
    std::istringstream in(typed);
    std::ostringstream out;
    options.insert(options.end(), {"--data-dir", data.path()});
    // EXPECT is needed here, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns a string.
    EXPECT_EQ(playInTerminal(options, WHISKER_CONTENT_DIR, in, out), 0);
    // The console sink is process-wide, so it is switched on again for the tests that follow in
    // this process.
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
    // A fresh install has no coins: in the wardrobe test below, three gifts of 100 pay for a cat
    // of 300 and leave 0. The 500 shown here was therefore earned during the play.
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
    // The countdown starts with 24 or, a second later, with 23, so only the leading 2 can be
    // relied on.
    EXPECT_NE(screen.find("[coinstimer] 2"), std::string::npos);  // 24 hours, or a second less
    // Cuts out the last screen. Earlier screens show other coins, outfits and buttons, and the
    // check that a button is gone would fail on them.
    const std::string last = screen.substr(screen.rfind("== scene"));
    // Three free-coin taps at 100 each, less the price of 300, leave 0.
    EXPECT_NE(last.find("== scene MainMenu   coins 0"), std::string::npos) << last;
    EXPECT_NE(last.find("wardrobe: cat 1, outfit 2"), std::string::npos) << last;
    EXPECT_NE(last.find("getButton \"FREE\""), std::string::npos) << last;
    // The free-coin button waits out its day.
    EXPECT_EQ(last.find("freeCoinsButton \"Free coins +100\","), std::string::npos) << last;
}

TEST(PlayCommand, ThePromotedTitleIsShownOnTheMenu) {
    wl::test::LocalHttpServer server;
    const std::string picture = wl::test::encodePng(4, 2, 4, wl::test::filled(4, 2, {10, 20, 30, 255}));
    server.route("/banner.png", {.body = picture});
    server.route("/native.png", {.body = picture});
    // The feed is put together after the server has started because it carries the server's own
    // picture addresses; both pictures of its single item come from the same local server.
    server.route("/feed.json", {.body = R"({"Items": [{"GameId": "Cat Cafe", "GameLink": "https://store.example/apps/cat-cafe",
        "Banner": ")" + server.url("/banner.png") + R"(", "Native": ")" + server.url("/native.png") + R"("}]})"});
    // The feed address is process-wide and has to be set before play starts, as the game asks for
    // the feed on its own. It is set back afterwards so that later tests do not ask a server that
    // has gone.
    wl::CrossPromo::useFeedAddress(server.url("/feed.json"));
    // Downloads finish in real time while waits count game time, so the script waits for their end
    // with "until downloads" rather than a fixed wait. It does so again in the menu, for downloads
    // still running there.
    std::string screen = play("until downloads 5\nuntil scene MainMenu 10\nwait 0.5\nuntil downloads 5\nquit\n");
    wl::CrossPromo::useFeedAddress("");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("promotion promoBanner: Cat Cafe"), std::string::npos) << screen;
    EXPECT_NE(screen.find("promoBanner, promoNative"), std::string::npos) << screen;
}

TEST(PlayCommand, ExitInTheMainMenuEndsThePlay) {
    // No quit is typed, and a wait is still left in the input when the game ends itself; play must
    // nevertheless return 0, which the helper checks.
    std::string screen = play("wait 1\ntap acceptPrivacyButton\nwait 2\ntap exitButton\ntap exitYesButton\nwait 5\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("The game has quit."), std::string::npos) << screen;
}

// Plays a little on `dataDir`, whose store cannot take the progress for `reason`.
void expectUnsavedProgressSaidOnceAndPlayGoesOn(const std::string& dataDir, const std::string& reason) {
    // One second of play and a quit are enough, because the trouble must show without the person
    // doing anything that saves.
    std::istringstream in("wait 1\nquit\n");
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(playInTerminal({"--data-dir", dataDir}, WHISKER_CONTENT_DIR, in, out), 0);
    // Ends the capture begun before the run. Nothing between the two may leave the function early,
    // or stderr would stay captured for the tests after it.
    std::string err = ::testing::internal::GetCapturedStderr();
    wl::LogSinks::setConsole(true);
    const std::string screen = out.str();
    // The screen puts a colon after the reason where the log line on stderr has a semicolon, so
    // the two texts cannot be mistaken for each other.
    const std::string notice = reason + ": progress will not be saved";
    EXPECT_NE(err.find(reason + "; progress will not be saved"), std::string::npos) << err;
    EXPECT_NE(screen.find(notice), std::string::npos) << screen;
    // The first and the last place found are the same only if the notice appears once. Both would
    // also be equal with no notice at all, which the check above rules out.
    EXPECT_EQ(screen.find(notice), screen.rfind(notice)) << "said once";
    EXPECT_NE(screen.find("== scene"), std::string::npos) << "the game goes on";
}

TEST(PlayCommand, AStoreThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    TemporaryFolder data("whisker-play-test");
    const std::string notAFolder = data.path() + "/file";
    // The unnamed stream closes at the end of this statement, so the file is complete before play
    // is given its path as a data folder. No store can be made beneath a regular file.
    std::ofstream(notAFolder) << "a file, not a folder";
    expectUnsavedProgressSaidOnceAndPlayGoesOn(notAFolder, "the store cannot be written");
}

// Another program holds the store's write lock longer than the game waits, so the game's first
// write (the menu's start) finds the store taking no more writes.
TEST(PlayCommand, AStoreThatStopsTakingWritesDuringPlayIsSaidOnce) {
    TemporaryFolder data("whisker-play-test");
    const std::string store = wl::settingsFileIn(data.path());
    // The store is made and written once beforehand, so the file and its tables are in order and
    // the lock alone stands in the way of the game's writes.
    wl::SettingsStore::openFile(store)->setInt("coins", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first change. Other
    // connections can still read, but their writes are refused as busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    expectUnsavedProgressSaidOnceAndPlayGoesOn(data.path(), "the store cannot be written");
    // Closing the connection rolls back the open transaction and so gives the lock back. It comes
    // after the play, which has to meet the lock for its whole length.
    sqlite3_close(other);
}

TEST(PlayCommand, ASecondGameOnTheSameFolderSaysItsProgressWillNotBeSaved) {
    TemporaryFolder data("whisker-play-test");
    // Stays alive to the end of the test and so holds the store all through the play. Being
    // declared after the folder, it is gone before the folder is.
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
    // Characters are counted from 1 on the screen. Both the first and the second are looked for in
    // one text, since the screen before the tap and the one after it are both in there.
    EXPECT_NE(screen.find("character 2 of 3 on show: Snowball, price 500 coins"), std::string::npos) << screen;
}

// The README's "How to play", typed as written: only the words the screen shows.
TEST(PlayCommand, ThePersonInTheReadmeWinsQuestZeroWithTheWordsOnTheScreen) {
    // Each word is matched against the buttons on the screen at that moment, so "play" and "ok"
    // can be typed several times and press a different button each time. Labels count from 1 where
    // object names count from 0: "tap 1" presses kittenLevel0, and kittenLevel1 is the one
    // labelled "2".
    std::string screen = play(
        "wait 1\ntap accept\nwait 2\ntap play\ntap play\ntap kitten\ntap 1\nwait 5\n"
        "tap ok\ntap ok\ntap ok\ntap play\nwait 4\ntap \"lets go\"\nwalk arrow\ntap cook\nwait 6\nquit\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("kittenLevel1 \"2\" (locked)"), std::string::npos);
    EXPECT_NE(screen.find("nearby: cooking point (the guide arrow's)"), std::string::npos) << screen;
    EXPECT_NE(screen.find("(8 buttons covered by loadingPanel)\npanel timedReward \"Timed reward\":\n    [timedRewardText] "),
              std::string::npos)
        << "the countdown is the panel's text, not its title\n" << screen;
    EXPECT_NE(screen.find("panel infoBox \"Your task\":\n    [message] Mom is making lunch."), std::string::npos);
    EXPECT_NE(screen.find("  buttons: infoBoxOk \"Let's go!\""), std::string::npos);
    EXPECT_NE(screen.find("== scene MainScene   coins 500"), std::string::npos);
}

// Quest 4 is reached as the ketchup-trouble walkthrough reaches it (quests 0, 2 and 3 won, 1
// skipped with a video), by the labels, places and panels the screen shows.
TEST(PlayCommand, APersonWinsQuestFourWithTheWordsOnTheScreen) {
    // The buttons' numbers are one higher than the quests', so "tap 3" opens quest 2. Skipping
    // quest 1 leads back to the menus, which is why play and kitten are tapped again there, while
    // a won quest goes on through its own next level button.
    std::string screen = play(
        // Quest 0, as in the README but by the task's words: the stove is solid, the cooking
        // point beside it is where to stand.
        "wait 1\ntap accept\nwait 2\ntap play\ntap play\ntap kitten\ntap 1\nwait 5\n"
        "tap ok\ntap ok\ntap ok\ntap play\nwait 4\ntap \"lets go\"\nwalk stove\ntap cook\nwait 6\n"
        // Quest 1 skipped from the pause panel.
        "tap next level\nwait 9\ntap \"lets go\"\ntap pause\ntap skip\nwait 3\n"
        // Quest 2: three toys into the toy box.
        "tap play\ntap play\ntap kitten\ntap 3\nwait 9\ntap \"lets go\"\ntap later\n"
        "walk ball\ntap pick up\nwait 2\nwalk toy box\ntap put\nwait 3\n"
        "walk toy block\ntap pick up\nwait 2\nwalk toy box\ntap put\nwait 3\n"
        "walk toy mouse\ntap pick up\nwait 2\nwalk toy box\ntap put\nwait 12\n"
        // Quest 3: the shop.
        "tap next level\nwait 9\ntap \"lets go\"\nwalk arrow\nwalk shelf area\ntap milk\ntap fish\ntap bread\n"
        "walk arrow\ntap pay\nwalk way out\nwait 10\n"
        // Quest 4: the opening looks at the table; then into the basket.
        "tap next level\nwait 6\nwait 3\ntap \"lets go\"\nwalk basket\nwait 5\nquit\n");
    EXPECT_EQ(screen.find("FAIL"), std::string::npos) << screen;
    // A word that fits nothing on the screen, or more than one thing, is answered in plain words.
    // These are searched for one by one so that a step that quietly did nothing is found by its
    // cause.
    for (const char* refused : {"no button", "no place", "fits several", "nobody can walk"})
        EXPECT_EQ(screen.find(refused), std::string::npos) << refused << "\n" << screen;
    EXPECT_NE(screen.find("cutscene: the camera looks at the table"), std::string::npos) << screen;
    EXPECT_NE(screen.find("panel foodPanel \"The shelves\":\n  buttons: milkButton \"Milk (10)\""), std::string::npos);
    EXPECT_NE(screen.find("nearby: basket finish, 8 m on the right"), std::string::npos);
    for (const char* labelled : {"nearby: ball (the guide arrow's)", "nearby: shop door (the guide arrow's)"})
        EXPECT_NE(screen.find(labelled), std::string::npos) << "a marker is named by its label: " << labelled;
    EXPECT_NE(screen.find("toy box drop, 4 m on the left, offers \"Put it in the box\""), std::string::npos)
        << "a volume says the button it offers";
    // Quests won earlier printed their own coins and panels, so the final state is read from the
    // last screen alone.
    const std::string last = screen.substr(screen.rfind("== scene"));
    EXPECT_NE(last.find("== scene MainScene   coins 2000"), std::string::npos) << last;
    // The line break in the text keeps "quest 4" from matching a longer number.
    EXPECT_NE(last.find("quest 4\n"), std::string::npos) << last;
    EXPECT_NE(last.find("panel successBox \"Well done!\":"), std::string::npos) << last;
}

// Text play in a child process reading its commands from a pipe, as from a terminal.
class PlayInAChild {
public:
    // Two pipes carry the child's input and output. If a pipe or the fork fails, child_ stays at
    // or returns to -1 and started() is false, so a test must ask started() before it types or
    // reads.
    PlayInAChild() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        // The data folder is a member and exists before this point, so parent and child agree on
        // its path.
        child_ = fork();
        if (child_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            // The child must drop its copy of the writing end. While any copy is open, reading
            // from the pipe never reports the end of input, and endInput() would have no effect.
            close(in[1]);
            close(out[0]);
            // _exit leaves the child without returning into the test program: it would otherwise
            // run the remaining tests a second time and remove the data folder that belongs to the
            // parent.
            _exit(playInTerminal({"--data-dir", data_.path()}, WHISKER_CONTENT_DIR, std::cin, std::cout));
        }
        // The parent keeps only its own two ends. With out[1] still open here, a read would go on
        // waiting after the child had ended, instead of reporting the end of output.
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    // Closes the pipes, then kills a child that is still running, so a failed test leaves no game
    // behind. waitpid with WNOHANG returns 0 only while the child runs; the second waitpid
    // collects it so that it does not remain as a zombie.
    ~PlayInAChild() {
        if (toChild_ >= 0) close(toChild_);
        if (fromChild_ >= 0) close(fromChild_);
        if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }
    // A copy would close the same descriptors and kill the same child a second time.
    PlayInAChild(const PlayInAChild&) = delete;
    PlayInAChild& operator=(const PlayInAChild&) = delete;

    bool started() const { return child_ > 0; }
    pid_t pid() const { return child_; }
    // Sends the text exactly as given: the caller adds the line break that ends a command.
    void type(const std::string& line) { EXPECT_EQ(write(toChild_, line.data(), line.size()), static_cast<ssize_t>(line.size())); }
    void endInput() {
        close(toChild_);
        // Keeps the destructor from closing the same number again, which could by then belong to
        // another open file.
        toChild_ = -1;
    }
    // Reads what the child shows for up to `ms`; true once the prompt for command `prompts` is up.
    bool readUntilPrompt(std::size_t prompts, int ms) {
        // The time limit applies to each wait for more output and starts anew with every chunk, so
        // a child that keeps printing can hold the call for longer than `ms`.
        pollfd ready{fromChild_, POLLIN, 0};
        char chunk[4096];
        while (poll(&ready, 1, ms) > 0) {
            const ssize_t got = read(fromChild_, chunk, sizeof chunk);
            // Zero is the end of the child's output and a negative result an error. Either way
            // nothing more is read, and the prompts seen so far decide the answer.
            if (got <= 0) break;
            shown_.append(chunk, static_cast<std::size_t>(got));
            if (promptsShown() >= prompts) return true;
        }
        return promptsShown() >= prompts;
    }
    // The child's exit status once it ended, or -1.
    int exitStatus() {
        int status = 0;
        if (waitpid(child_, &status, 0) != child_) return -1;
        // The child has been collected and the system may give its number to another process, so
        // the destructor must not signal it.
        child_ = -1;
        // A child ended by a signal gives 128 plus the signal's number, as shells report it: 130
        // for SIGINT. That cannot be taken for the 0 of a normal quit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& shown() const { return shown_; }

private:
    std::size_t promptsShown() const {
        std::size_t count = 0;
        // A prompt counts only at the start of a line, so a "> " inside the game's text does not.
        // The count runs over everything read since the start, which is why callers ask for prompt
        // 1, then 2, then 3.
        for (std::size_t at = shown_.find("\n> "); at != std::string::npos; at = shown_.find("\n> ", at + 1)) ++count;
        return count;
    }

    TemporaryFolder data_{"whisker-play-test"};
    pid_t child_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string shown_;
};

// A long wait runs frames for a day of game time unless Ctrl-C stops it; the game goes on and
// ends only on quit. The signal is sent again and again while the wait runs, so it cannot fall
// before the wait starts; none is sent before text play is ready for commands.
TEST(PlayCommand, CtrlCStopsALongWaitAndNotTheGame) {
    PlayInAChild play;
    ASSERT_TRUE(play.started());
    ASSERT_TRUE(play.readUntilPrompt(1, 30000)) << play.shown();
    play.type("wait 86400\n");
    bool waitEnded = false;
    // At 20 ms a try, this gives the wait about a minute to stop before the test fails.
    for (int tries = 0; tries < 3000 && !waitEnded; ++tries) {
        kill(play.pid(), SIGINT);
        waitEnded = play.readUntilPrompt(2, 20);
    }
    ASSERT_TRUE(waitEnded) << "the wait was not stopped\n" << play.shown();
    // Marks where the output of the wait ends, so that the scene looked for at the end has to come
    // from the look command.
    const std::size_t beforeLook = play.shown().size();
    play.type("look\nquit\n");
    EXPECT_TRUE(play.readUntilPrompt(3, 30000)) << play.shown();
    play.endInput();
    EXPECT_EQ(play.exitStatus(), 0) << play.shown();
    const std::string& shown = play.shown();
    // Steps over the three characters of the first prompt. The first "time " after it belongs to
    // the screen shown when the wait was over.
    const std::size_t afterWait = shown.find("\n> ") + 3;
    const std::size_t time = shown.find("time ", afterWait);
    ASSERT_NE(time, std::string::npos) << shown;
    // Skips the five characters of "time " and reads the number that follows. Had the wait run its
    // full length, the game's clock would be at 86400 or beyond.
    EXPECT_LT(std::stod(shown.substr(time + 5)), 86400) << shown;
    EXPECT_NE(shown.find("== scene", beforeLook), std::string::npos) << "look still shows the game";
}

TEST(PlayCommand, HelpListsTheCommandsAndAMistakeIsExplained) {
    // The two mistakes in the middle must not end the play: the quit after them is still read, and
    // the helper expects exit code 0.
    std::string screen = play("help\nhelp all\ntap nowhere\nwlak arrow\nquit\n");
    EXPECT_NE(screen.find("walk PLACE"), std::string::npos);
    EXPECT_NE(screen.find("walk TARGET [SECONDS]"), std::string::npos) << "help all lists the scenario language";
    EXPECT_NE(screen.find("no button \"nowhere\" on the screen"), std::string::npos) << screen;
    EXPECT_NE(screen.find("there is no command \"wlak\"; did you mean walk?"), std::string::npos) << screen;
}

}  // namespace
