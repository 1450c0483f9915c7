// Whole levels, played as the player plays them: from the level scene's start through its panels
// to the next scene, with a stand-in loading screen that opens the level scene after 3 seconds.
#include <gmock/gmock.h>

#include <limits>

#include "level/LevelWorld.h"

namespace wl::test {
namespace {

// Stands in for the loading screen: the level scene follows a few seconds later.
class LoadingStandIn : public Component {
    WL_COMPONENT(LoadingStandIn)
public:
    void Start() override { StartCoroutine(openLevel()); }

private:
    Routine openLevel() {
        // passTheLoadingScreen runs 3.1 s to cover this wait, so a longer wait here would leave it
        // still looking at "Loading".
        co_await Seconds(3);
        SceneManager::LoadScene("MainScene");
    }
};

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

class LevelRun : public LevelWorld {
protected:
    // The base set-up registers "Loading" as an empty scene, so it has to come first; this later
    // registration under the same name takes its place and leads on to the level scene.
    void SetUp() override {
        LevelWorld::SetUp();
        SceneManager::registerScene("Loading", [] { GameObject::create("LoadingScreen").AddComponent<LoadingStandIn>(); });
    }
    // Through the loading screen into the level scene, which has started up.
    void passTheLoadingScreen() {
        // The button press has merely requested the scene; the change shows after the next frame.
        step();
        ASSERT_EQ(SceneManager::activeSceneName(), "Loading");
        runFor(3.1f);
        ASSERT_EQ(SceneManager::activeSceneName(), "MainScene");
    }
    // The info box opens within the 3 seconds of the opening. A failed ASSERT returns from this
    // helper alone, so the calling test goes on with its next line.
    void confirmTheStatement() {
        runFor(3);
        ASSERT_TRUE(on(infoBox));
        ASSERT_TRUE(infoOk->press());
    }
    // Reads the count as it stands, then runs 0.1 s past it so that time-up is noticed; the second
    // run covers the 3 s before the failure panel. With a count of 5 that is 5.1 s and then 3 s.
    void runOutOfTime() {
        runFor(controller().timerCount + 0.1f);
        runFor(3);
    }
};

TEST_F(LevelRun, WinningALevelPaysAndOpensTheNextOne) {
    // Set before startLevel, because the quest table copies `quests` while the scene is built.
    quests[0] = quest("Bring two fish home", {{"Pass", 2}});
    quests[1] = quest("Chase the rats", {{"Pass", 3}});
    StoredSettings::SetInt(SavedKeys::TotalScore, 120);
    startLevel(0, 0);
    EXPECT_THAT(logLines(), IsSupersetOf({"Bills Value0", "mode0", "questid0"}));
    EXPECT_FALSE(on(hud)) << "the opening cutscene runs";

    confirmTheStatement();
    EXPECT_EQ(textOf(infoBox), "Bring two fish home");
    EXPECT_FALSE(on(infoBox));
    EXPECT_TRUE(on(hud));
    EXPECT_TRUE(logged("Level Play0"));
    runFor(2);
    EXPECT_EQ(timer->text, "01:58");

    // The target needs two reports; the frame after the second is the one in which the controller
    // finds the count at 0 and ends the level.
    QuestManager::instance->reached("Pass");
    step();
    QuestManager::instance->reached("Pass");
    step();
    EXPECT_TRUE(on(eventCamera)) << "the success shot";
    EXPECT_FALSE(on(hud));
    EXPECT_FALSE(on(successBox));
    runFor(5);
    EXPECT_TRUE(on(successBox));
    EXPECT_EQ(coins(), 620);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 1);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 1);
    EXPECT_THAT(logLines(), IsSupersetOf({"Level Success0", "Edr ara ha", "questid0", "its lvl0"}));

    ASSERT_TRUE(nextLevel->press());
    passTheLoadingScreen();
    EXPECT_EQ(controller().questId, 1);
    EXPECT_EQ(controller().Amount, (List<int>{3}));
    confirmTheStatement();
    EXPECT_EQ(textOf(infoBox), "Chase the rats");
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(LevelRun, EverySecondFailureOffersTheSkip) {
    // Runs at each build of the scene, so both restarts get the short 5 s clock too.
    author = [](QuestManager& qm) { qm.timerCount = 5; };
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 1);
    startLevel(0, 1);
    confirmTheStatement();
    runOutOfTime();
    EXPECT_TRUE(on(gameOver)) << "the first failure";
    EXPECT_FALSE(on(failWithSkip));
    EXPECT_TRUE(logged("Level Fail1"));

    ASSERT_TRUE(failRestart->press());
    EXPECT_EQ(StoredSettings::GetString(SavedKeys::Scene), "MainScene");
    passTheLoadingScreen();
    EXPECT_EQ(controller().questId, 1) << "the same level again";
    confirmTheStatement();
    runOutOfTime();
    EXPECT_TRUE(on(failWithSkip)) << "the second failure offers the skip";
    EXPECT_FALSE(on(gameOver));
    // The counter is static and so outlives the scene loads between failures; offering the skip
    // puts it back to 0, which makes the third failure a plain one.
    EXPECT_EQ(QuestManager::SkipCounter, 0);

    ASSERT_TRUE(skipByVideo->press());
    EXPECT_TRUE(QuestManager::pausefailSkip) << "the rewarded video completes the skip";
    ASSERT_TRUE(noSkip->press());
    EXPECT_TRUE(on(gameOver));
    EXPECT_FALSE(on(skipLevel));

    ASSERT_TRUE(failRestart->press());
    passTheLoadingScreen();
    confirmTheStatement();
    runOutOfTime();
    EXPECT_TRUE(on(gameOver)) << "the third failure";
    EXPECT_FALSE(on(failWithSkip));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 1);
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(LevelRun, WinningTheLastKittenLevelOpensTheOwnersFirst) {
    // Progress 4 means the last of the five kitten levels is open; winning it stores level 0 and
    // mode 1, from which the next load makes quest 5 * 1 + 0 = 5.
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 4);
    startLevel(0, 4);
    confirmTheStatement();
    QuestManager::instance->reached("Pass");
    runFor(6);
    ASSERT_TRUE(nextLevel->press());
    passTheLoadingScreen();
    EXPECT_EQ(modeon::mod, 1);
    EXPECT_EQ(controller().questId, 5);
    EXPECT_EQ(controller().joy->sprite.get(), joyMom.get());
}

// Whatever the store holds, the level's arithmetic on it stops at the int limits.
TEST_F(LevelRun, StoredCountsAtTheirLimitsSaturate) {
    constexpr int kMost = std::numeric_limits<int>::max();
    StoredSettings::SetInt(SavedKeys::TotalScore, kMost);
    StoredSettings::SetInt(SavedKeys::SavedQuest1, kMost);
    startLevel(0, 0);
    confirmTheStatement();
    QuestManager::instance->reached("Pass");
    runFor(6);
    EXPECT_TRUE(on(successBox));
    EXPECT_EQ(coins(), kMost);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), kMost);

    // Level kMost in mode 1 would be quest kMost + 5; the sum is held at the limit in place of
    // wrapping to a negative id.
    startLevel(1, kMost);
    EXPECT_EQ(controller().questId, kMost) << "the owner's levels start five further on";
}

}  // namespace
}  // namespace wl::test
