// The running level: targets counted down, the timer, success, failure and progression.
#include <gmock/gmock.h>

#include "level/LevelWorld.h"

namespace wl::test {
namespace {

using ::testing::ElementsAre;

// Tests end a level by reports through reached(), by a direct questSuccessfull(), or by a clock
// set near zero. A win shows its panel 5 s later and a failure 3 s later, which is where many of
// the runFor lengths come from.
class QuestManagerEndings : public LevelWorld {
protected:
    std::shared_ptr<AudioClip> clip(const std::string& name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        return c;
    }
    // The level runs out of time in the next frames.
    void almostOutOfTime() { controller().timerCount = 0.01f; }
    // The reports fall in one frame; the controller looks at the counts in its next frame, so a
    // step has to follow before the level ends.
    void reachAll(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) controller().reached(name);
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : logLines()) n += l == line;
        return n;
    }
};

// A report lowers the entries whose name matches it exactly, duplicates included, and stops at 0.
// From {2, 1, 1} three "Pass" reports give {1, 1, 0}, {0, 1, 0} and again {0, 1, 0}; a different
// case or a trailing blank matches nothing.
TEST_F(QuestManagerEndings, ReportsCountTheNamedTargetsDown) {
    struct Case {
        std::vector<std::string> reports;
        List<int> left;
    };
    // Targets "Pass" 2, "Civilian_InDanger" 1 and "Pass" 1 again.
    const Case cases[] = {
        {{"Pass"}, {1, 1, 0}},
        {{"Pass", "Pass", "Pass"}, {0, 1, 0}},
        {{"Civilian_InDanger", "Civilian_InDanger"}, {2, 0, 1}},
        {{"pass", "Pass ", "Rat", ""}, {2, 1, 1}},
    };
    quests[5] = quest("Help", {{"Pass", 2}, {"Civilian_InDanger", 1}, {"Pass", 1}});
    for (const Case& c : cases) {
        startLevel(1, 0);
        for (const std::string& r : c.reports) controller().reached(r);
        EXPECT_EQ(controller().Amount, c.left) << testing::PrintToString(c.reports);
    }
}

// The controller counts on the quest table's own arrays, so the table sees the count, until a
// later set-up of the quest gives the table fresh arrays and the controller keeps the old ones.
TEST_F(QuestManagerEndings, CountingIsSeenThroughTheQuestTableUntilTheQuestIsSetAgain) {
    quests[10] = quest("Park", {{"Pass", 3}});
    startLevel(2, 0);
    Quests& table = *gameManager->GetComponent<Quests>();
    controller().reached("Pass");
    EXPECT_EQ(table.getQuestTargetAmount(), (List<int>{2}));
    EXPECT_EQ(table.getQuestTarget(), (List<std::string>{"Pass"}));
    // The first report took the shared 3 to 2. From here the table holds a new 3, while the second
    // report takes the controller's old array from 2 to 1.
    table.setQuest(10);  // the park opening loads the quest once more
    controller().reached("Pass");
    EXPECT_EQ(controller().Amount, (List<int>{1}));
    EXPECT_EQ(table.getQuestTargetAmount(), (List<int>{3}));
    EXPECT_FALSE(controller().Amount.sharesWith(table.Amount));
}

// The end comes in two parts: the frame that sees the count at 0 hides the HUD and stops the
// clock, and 5 s later the panel opens and the coins are paid. The checks at 4.9 s and 5.0 s hold
// that boundary.
TEST_F(QuestManagerEndings, AllTargetsReachedEndsTheLevelInSuccess) {
    quests[1] = quest("Two", {{"Pass", 2}});
    playLevel(0, 1);
    reachAll("Pass", 1);
    step();
    EXPECT_TRUE(controller().questStarted());
    reachAll("Pass", 1);
    step();
    EXPECT_FALSE(controller().questStarted());
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_FALSE(on(arrows[0]));
    EXPECT_FALSE(on(hud));
    EXPECT_TRUE(on(eventCamera));
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Ads_On), 1);
    EXPECT_FALSE(on(successBox));
    runFor(4.9f);
    EXPECT_FALSE(on(successBox));
    EXPECT_EQ(coins(), 0);
    runFor(0.1f);
    EXPECT_TRUE(on(successBox));
    EXPECT_EQ(coins(), 500);
    EXPECT_FALSE(on(bgSound));
    EXPECT_FALSE(on(ssSound)) << "no success sound authored";
    EXPECT_FALSE(logged("played"));
    EXPECT_TRUE(logged("Level Success1"));
    EXPECT_TRUE(logged("its lvl1"));
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerEndings, SuccessSoundPlaysWhenAuthored) {
    author = [this](QuestManager& qm) { qm.successSound = AssetRef<AudioClip>(clip("win")); };
    playLevel(0, 0);
    controller().questSuccessfull();
    runFor(5);
    EXPECT_TRUE(on(ssSound));
    EXPECT_TRUE(logged("played"));
}

TEST_F(QuestManagerEndings, OnlyQuestsOneSixAndElevenSwitchAdvertsOnForRestarts) {
    for (int id = 0; id < kQuestCount; ++id) {
        // Removed first, or the 1 stored for quest 1 would still be there when quest 2 is checked.
        StoredSettings::DeleteKey(SavedKeys::Ads_On);
        startLevel(id / 5, id % 5);
        controller().questSuccessfull();
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Ads_On), id == 1 || id == 6 || id == 11 ? 1 : 0) << "quest " << id;
    }
}

// With no targets there is nothing left to reach, so quests 0 to 12 end in the frame after
// start-up. Quests 13 and 14 do not end from their targets, which keeps them running here.
TEST_F(QuestManagerEndings, EmptyTargetListCompletesOnTheFirstFrameUpToQuestTwelve) {
    for (int id = 0; id < kQuestCount; ++id) quests[id] = quest("Nothing to do", {});
    for (int id = 0; id < kQuestCount; ++id) {
        startLevel(id / 5, id % 5);
        step();
        EXPECT_EQ(controller().questStarted(), id > 12) << "quest " << id;
        EXPECT_EQ(on(eventCamera), id <= 12) << "quest " << id;
    }
}

TEST_F(QuestManagerEndings, LastParkQuestsEndOnlyWhenAComponentSaysSo) {
    for (int id : {13, 14}) {
        // Quest 13 is park level 3. Its one target is reached, and 6 s is longer than the 5 s a
        // win takes to show, so a hidden panel means the level did not end.
        startLevel(2, id - 10);
        reachAll("Pass", 1);
        runFor(6);
        EXPECT_FALSE(on(successBox)) << "quest " << id;
        controller().questSuccessfull();
        runFor(5);
        EXPECT_TRUE(on(successBox)) << "quest " << id;
    }
}

// The time is rounded to whole seconds before it is split, so 59.6 carries over to 01:00. Halves
// go to the even number: 9.5 and 10.5 both show 10. Minutes are not cut to two digits, and a time
// just below zero shows 00:00.
TEST_F(QuestManagerEndings, TimerTextShowsMinutesAndSecondsOfTheRoundedTimeLeft) {
    struct Case {
        float seconds;
        const char* text;
    };
    // OK is not pressed, so the clock stands and the negative case does not end the level.
    startLevel(0, 0);
    for (const Case c : {Case{120, "02:00"}, Case{119.7f, "02:00"}, Case{75.2f, "01:15"}, Case{200, "03:20"},
                         Case{0.2f, "00:00"}, Case{59.6f, "01:00"}, Case{60.4f, "01:00"}, Case{9.5f, "00:10"},
                         Case{10.5f, "00:10"}, Case{-0.01f, "00:00"}, Case{6000, "100:00"}}) {
        controller().timerCount = c.seconds;
        step();
        EXPECT_EQ(timer->text, c.text) << c.seconds << " s";
    }
}

// The opening costs no time: the count is still 120 after 3 s and starts to fall with the press.
// The tolerance of 0.02 allows for the clock moving in frame-sized amounts.
TEST_F(QuestManagerEndings, TimerRunsFromTheOkButtonAndStandsWhilePaused) {
    startLevel(0, 0);
    runFor(3);
    EXPECT_FLOAT_EQ(controller().timerCount, 120);
    ASSERT_TRUE(infoOk->press());
    runFor(1);
    EXPECT_NEAR(controller().timerCount, 119, 0.02);
    controller().PauseMenu();
    runFor(5);
    EXPECT_NEAR(controller().timerCount, 119, 0.02);
    EXPECT_EQ(timer->text, "01:59");
    controller().Resume();
    runFor(1);
    EXPECT_NEAR(controller().timerCount, 118, 0.02);
}

TEST_F(QuestManagerEndings, TimeUpShowsTheFailurePanelThreeSecondsLater) {
    author = [this](QuestManager& qm) { qm.failureSound = AssetRef<AudioClip>(clip("lose")); };
    StoredSettings::SetFloat(SavedKeys::Sound, 0.5f);
    playLevel(0, 3);
    almostOutOfTime();
    // The first step takes 0.01 below zero; the second finds it there and calls time-up. That is
    // why tests need two frames after almostOutOfTime.
    step();
    EXPECT_FALSE(controller().pause) << "the count dips below zero first";
    step();
    EXPECT_TRUE(controller().pause);
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_FLOAT_EQ(controller().timerCount, 120);
    EXPECT_EQ(timer->text, "02:00");
    EXPECT_FALSE(on(shopping[0]));
    EXPECT_FALSE(on(shopping[1]));
    EXPECT_THAT(gameManager->GetComponent<AudioSource>()->history(), ElementsAre(AudioPlay{"lose", 0.5f, true, false}));
    EXPECT_TRUE(on(joyStick));
    runFor(2.9f);
    EXPECT_FALSE(on(gameOver));
    runFor(0.1f);
    EXPECT_TRUE(on(gameOver));
    EXPECT_FALSE(on(failWithSkip));
    EXPECT_FALSE(on(joyStick));
    EXPECT_TRUE(logged("Level Fail3"));
    EXPECT_FALSE(logged("its lvl3"));
    runFor(10);
    EXPECT_EQ(timer->text, "02:00") << "the count stays at 120 under the failure panel";
    EXPECT_EQ(coins(), 0);
    EXPECT_THAT(errorLines(), ElementsAre());
}

// The counter is static, so it carries over the reload in playLevel. It goes 1, 0, 1, 0, 1 over
// the five failures, with the skip offered when it returns to 0.
TEST_F(QuestManagerEndings, EverySecondFailureOfTheRunOffersTheSkip) {
    const bool offered[] = {false, true, false, true, false};
    for (bool offer : offered) {
        playLevel(1, 1);
        almostOutOfTime();
        runFor(3.1f);
        EXPECT_EQ(on(failWithSkip), offer);
        EXPECT_EQ(on(gameOver), !offer);
    }
    EXPECT_EQ(QuestManager::SkipCounter, 1);
}

TEST_F(QuestManagerEndings, FailingTheFirstKittenOrOwnerLevelIsLogged) {
    struct Case {
        int mode, level;
        const char* line;
        bool logs;
    };
    for (const Case c : {Case{0, 0, "its lvl0", true}, Case{1, 0, "its lvl5", true}, Case{2, 0, "its lvl10", false},
                         Case{0, 1, "its lvl1", false}}) {
        clearLog();
        playLevel(c.mode, c.level);
        almostOutOfTime();
        runFor(3.1f);
        EXPECT_EQ(logged(c.line), c.logs) << c.line;
    }
}

// A level ends once: the first of success and time-up decides it.
TEST_F(QuestManagerEndings, SecondSuccessReportPaysNothingMore) {
    playLevel(0, 0);
    controller().questSuccessfull();
    controller().questSuccessfull();
    runFor(6);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 1);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 1);
    EXPECT_EQ(count("Level Success0"), 1);
}

TEST_F(QuestManagerEndings, TargetsFinishedAfterADirectSuccessPayNothingMore) {
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 2);
    playLevel(0, 2);
    controller().questSuccessfull();
    EXPECT_TRUE(controller().questStarted()) << "a direct report leaves the targets counting";
    runFor(1);
    // This report ends the counting at a time when the win is already decided, so the stored
    // progress goes from 2 to 3 and not to 4.
    reachAll("Pass", 1);
    runFor(6);
    EXPECT_FALSE(controller().questStarted());
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 3);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 3);
    EXPECT_EQ(count("Level Success2"), 1);
}

// Only the ended level is decided: a quest set up afterwards in the same scene ends again.
TEST_F(QuestManagerEndings, AQuestSetUpAfterAWonLevelCanBeWonToo) {
    // Level 0 is a replay at this point, so the first win leaves the progress at 1; winning quest
    // 1, the level that is open, raises it to 2. Two payments of 500 make 1000.
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 1);
    playLevel(0, 0);
    controller().questSuccessfull();
    runFor(6);
    // Setting a quest clears the decision of the level before it; without that the next report
    // would pay nothing.
    controller().setQuestID(1);
    reachAll("Pass", 1);
    runFor(6);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(count("Level Success1"), 1);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 2);
}

TEST_F(QuestManagerEndings, TimeUpInTheFrameTheTargetsAreDoneIsAFailure) {
    playLevel(0, 0);
    controller().timerCount = -0.01f;
    // Both endings are due in the same frame. The controller looks at the clock before the
    // targets, so the failure wins.
    reachAll("Pass", 1);
    step();
    runFor(6);
    EXPECT_TRUE(on(gameOver));
    EXPECT_FALSE(on(successBox));
    EXPECT_FALSE(on(eventCamera));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 0);
}

TEST_F(QuestManagerEndings, TargetsFinishedDuringTheTimeUpSequenceChangeNothing) {
    playLevel(0, 0);
    almostOutOfTime();
    step(2);
    runFor(1);
    reachAll("Pass", 1);
    runFor(8);
    EXPECT_TRUE(on(gameOver));
    EXPECT_FALSE(on(successBox));
    EXPECT_EQ(coins(), 0);
}

// Resume lets the clock run again even after a win; running out then decides nothing more.
TEST_F(QuestManagerEndings, ResumingAfterSuccessRunsTheClockWithoutAFailure) {
    playLevel(0, 0);
    runFor(1);
    controller().questSuccessfull();
    const float left = controller().timerCount;
    controller().PauseMenu();
    // Resume turns the clock on even though the level is won, so the count falls another second
    // and can run out. Time-up then stops and resets the clock but opens no failure panel.
    controller().Resume();
    EXPECT_TRUE(controller().allowTimer);
    runFor(1);
    EXPECT_NEAR(controller().timerCount, left - 1, 0.02);
    controller().timerCount = 0.01f;
    runFor(5);
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_FLOAT_EQ(controller().timerCount, 120);
    EXPECT_TRUE(on(successBox));
    EXPECT_FALSE(on(gameOver));
    EXPECT_FALSE(on(failWithSkip));
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(count("Level Fail0"), 0);
}

TEST_F(QuestManagerEndings, TimeUpAfterSuccessChangesNothing) {
    playLevel(0, 0);
    controller().questSuccessfull();
    controller().TimeUp();
    runFor(6);
    EXPECT_FALSE(controller().pause);
    EXPECT_FALSE(on(gameOver));
    EXPECT_TRUE(on(successBox));
    EXPECT_EQ(QuestManager::SkipCounter, 0);
}

// `saved` is the highest level open in the mode, counted from 0, while `questId` runs on through
// the modes: park quest 12 is level 2.
struct ProgressCase {
    const char* name;
    int mode, questId;
    int saved, quest;    // the mode's stored progress and "Quest" before
    int savedAfter, questAfter, modeAfter;
    bool edrLogged;
};

// The rows of progression, one by one, with a replay that must not unlock more than it earned.
TEST_F(QuestManagerEndings, ProgressionAdvancesTheModeOrHandsOver) {
    const char* keyOf[] = {SavedKeys::SavedQuest1, SavedKeys::SavedQuest, SavedKeys::SavedQuest2};
    // Winning the level that equals the stored progress opens the next one: owner quest 7 is level
    // 2, so 2 becomes 3. A replay leaves the progress alone but still moves "Quest" on by one. A
    // mode's fifth level keeps progress at 4 and hands over to the next mode with "Quest" 0,
    // except in the park, which has none after it.
    const ProgressCase cases[] = {
        {"first kitten level", 0, 0, 0, 0, 1, 1, 0, true},
        {"next kitten level", 0, 2, 2, 2, 3, 3, 0, true},
        {"kitten replay", 0, 2, 3, 2, 3, 3, 0, true},
        {"kitten level not yet open", 0, 3, 1, 3, 1, 3, 0, false},
        {"last kitten level", 0, 4, 4, 4, 4, 0, 1, false},
        {"owner level", 1, 7, 2, 2, 3, 3, 1, true},
        {"owner replay", 1, 5, 4, 0, 4, 1, 1, true},
        {"last owner level", 1, 9, 4, 4, 4, 0, 2, true},
        {"park level", 2, 12, 2, 2, 3, 3, 2, false},
        {"park replay", 2, 10, 3, 0, 3, 1, 2, false},
        {"last park level", 2, 14, 4, 4, 4, 4, 2, true},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        StoredSettings::DeleteAll();
        StoredSettings::SetInt(SavedKeys::Tutorial, 1);
        StoredSettings::SetInt(keyOf[c.mode], c.saved);
        startLevel(c.mode, c.questId - 5 * c.mode);
        StoredSettings::SetInt(SavedKeys::Quest, c.quest);
        controller().questProgression();
        EXPECT_EQ(StoredSettings::GetInt(keyOf[c.mode]), c.savedAfter);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), c.questAfter);
        EXPECT_EQ(modeon::mod, c.modeAfter);
        EXPECT_EQ(logged("Edr ara ha"), c.edrLogged);
        EXPECT_EQ(logLines().back(), "questid" + std::to_string(c.questId));
        EXPECT_DOUBLE_EQ(controller().getTime(), 117);
    }
}

TEST_F(QuestManagerEndings, ASecondProgressionStepForTheSameLevelUnlocksNothingMore) {
    startLevel(0, 1);
    controller().questSuccessfull();
    runFor(5);
    ASSERT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 0) << "level 1 was not open";
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 1);
    // With progress 1, level 1 is the open one and unlocks level 2. After that the stored 2 no
    // longer equals the level, so the two calls together add one and not two.
    controller().skipLevel();
    controller().startNext();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 2);
}

TEST_F(QuestManagerEndings, NextLevelButtonLoadsTheLoadingScreen) {
    author = [this](QuestManager& qm) { qm.successSound = AssetRef<AudioClip>(clip("win")); };
    playLevel(0, 0);
    controller().questSuccessfull();
    runFor(5);
    // A slowed time scale set just before the press shows that the button puts it back to 1.
    Time::setTimeScale(0.5f);
    ASSERT_TRUE(nextLevel->press());
    EXPECT_FALSE(on(ssSound));
    EXPECT_TRUE(on(bgSound));
    EXPECT_FALSE(on(successBox));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
}

TEST_F(QuestManagerEndings, WinningTheLastParkLevelReturnsToTheMainMenu) {
    StoredSettings::SetInt(SavedKeys::SavedQuest2, 4);
    playLevel(2, 4);
    controller().questSuccessfull();
    runFor(5);
    // After the last park level there is no mode to hand over to, so the button leads to the menu
    // where it otherwise leads to "Loading".
    ASSERT_TRUE(nextLevel->press());
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(QuestManagerEndings, WinningAModesLastLevelStartsTheNextModeFromItsFirstLevel) {
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 4);
    playLevel(0, 4);
    controller().questSuccessfull();
    runFor(5);
    EXPECT_EQ(modeon::mod, 1);
    EXPECT_FALSE(logged("its lvl4")) << "the mode has already changed";
    // startLevel would overwrite the mode and "Quest" that the win has set; a plain load follows
    // them to quest 5 * 1 + 0 = 5.
    loadLevelScene();
    EXPECT_EQ(controller().questId, 5);
}

}  // namespace
}  // namespace wl::test
