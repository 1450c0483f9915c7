// The buttons of the level's panels: info box, statement panel, pause, rate-us, leaving and restarting.
#include <gmock/gmock.h>

#include "level/LevelWorld.h"
#include "platform/core/Application.h"

namespace wl::test {
namespace {

using ::testing::ElementsAre;

// Buttons are reached here in two ways: by calling the controller's handler directly or by
// pressing the widget. Results are read back from scene objects, stored settings and log lines.
// Levels are named by mode and level, and the quest id is 5 * mode + level, so playLevel(1, 2)
// plays quest 7.
class QuestManagerPanels : public LevelWorld {
protected:
    // Compares whole lines, so a search for "its lvl1" does not count "its lvl10". Each comparison
    // adds 0 or 1 to the sum.
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : logLines()) n += l == line;
        return n;
    }
    // Presses a button that leaves the level and then advances one step, because a new active
    // scene is looked for only after that step.
    void leaveBy(void (QuestManager::*button)()) {
        (controller().*button)();
        step();
    }
    // Puts the level in the driving state by enabling the canvas component. That state decides
    // whether closing a panel brings the joystick back.
    void drive() { carControls->GetComponent<Canvas>()->setEnabled(true); }
};

TEST_F(QuestManagerPanels, OkStartsTheLevel) {
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 3);
    startLevel(0, 3);
    // The info box comes up three seconds after the start, at the end of the opening, so time has
    // to reach it before OK is pressed.
    runFor(3);
    // A scale other than 1 is set first, so that the check for 1 below shows the button resetting
    // it.
    Time::setTimeScale(0.5f);
    ASSERT_TRUE(infoOk->press());
    EXPECT_FALSE(on(infoBox));
    EXPECT_TRUE(on(hud));
    EXPECT_TRUE(on(joyStick));
    EXPECT_TRUE(controller().allowTimer);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(logged("Level Play3"));
    EXPECT_FALSE(rateUs->GetComponent<Canvas>()->enabled());
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerPanels, QuestsTwoAndSixAskForARating) {
    // Each id is split back into mode and level: 6 gives 6 / 5 = 1 and 6 % 5 = 1. Quests 1, 3 and
    // 7 are the neighbours that must not ask.
    for (int id : {1, 2, 3, 6, 7}) {
        playLevel(id / 5, id % 5);
        EXPECT_EQ(rateUs->GetComponent<Canvas>()->enabled(), id == 2 || id == 6) << "quest " << id;
    }
    // The controls are hidden first, so finding them on afterwards is the work of RateUsOff.
    controller().hideGUI();
    controller().RateUsOff();
    EXPECT_FALSE(rateUs->GetComponent<Canvas>()->enabled());
    EXPECT_TRUE(on(hud));
    EXPECT_TRUE(on(joyStick));
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerPanels, RateUsOpensTheStoreListing) {
    startLevel(0, 0);
    Time::setTimeScale(0.5f);
    controller().RateUS();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Exactly one address must have been opened; the assertion also guards the index on the next
    // line.
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    // A backward search that starts at position 0 can match only there, so this is a test for the
    // prefix.
    EXPECT_EQ(Application::openedUrls()[0].rfind("https://", 0), 0u);
}

TEST_F(QuestManagerPanels, StatementPanelShowsTheQuestAndHidesTheJoystick) {
    // Index 8 is 5 * 1 + 3, the quest of the level started next. The text is authored before the
    // start so that the panel has it to show.
    quests[8].statement = "Give the cat its medicine";
    playLevel(1, 3);
    controller().OpenInfoPanel();
    EXPECT_TRUE(on(questInfoPanel));
    EXPECT_EQ(textOf(questInfoPanel), "Give the cat its medicine");
    EXPECT_FALSE(on(joyStick));
    Time::setTimeScale(0.5f);
    controller().CloseInfoPanel();
    EXPECT_FALSE(on(questInfoPanel));
    EXPECT_TRUE(on(joyStick));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(QuestManagerPanels, JoystickStaysHiddenWhileTheDrivingControlsShow) {
    // A button that opens a panel paired with the one that closes it, held as member pointers so
    // that one loop covers both pairs.
    struct Case {
        const char* name;
        void (QuestManager::*open)();
        void (QuestManager::*close)();
    };
    for (const Case c : {Case{"pause", &QuestManager::PauseMenu, &QuestManager::Resume},
                         Case{"statement", &QuestManager::OpenInfoPanel, &QuestManager::CloseInfoPanel}}) {
        for (bool driving : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (driving ? " while driving" : ""));
            // Starting the level again in each pass keeps driving controls enabled by one pass
            // from reaching the next.
            playLevel(1, 2);
            // This has to follow the start of the level, because the opening switches the driving
            // controls off.
            if (driving) drive();
            (controller().*c.open)();
            (controller().*c.close)();
            EXPECT_EQ(on(joyStick), !driving);
        }
    }
}

TEST_F(QuestManagerPanels, PauseStopsTheTimerButNotTheWorld) {
    playLevel(0, 1);
    // Pausing sets the scale to 1, not 0, so the world goes on moving. What stops is the level's
    // timer, through allowTimer.
    Time::setTimeScale(0.5f);
    controller().PauseMenu();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_TRUE(controller().pause);
    EXPECT_TRUE(on(pauseWindow));
    EXPECT_FALSE(on(hud));
    EXPECT_FALSE(on(joyStick));
    // Resuming reverses the five states checked above. The joystick comes back because the driving
    // controls are off here.
    controller().Resume();
    EXPECT_TRUE(controller().allowTimer);
    EXPECT_FALSE(controller().pause);
    EXPECT_FALSE(on(pauseWindow));
    EXPECT_TRUE(on(hud));
    EXPECT_TRUE(on(joyStick));
}

TEST_F(QuestManagerPanels, RestartsReloadTheLevelThroughTheLoadingScreen) {
    struct Case {
        const char* name;
        void (QuestManager::*restart)();
    };
    for (const Case c : {Case{"pause", &QuestManager::PausedRestart}, Case{"failure", &QuestManager::FailRestart}}) {
        // The restart must end the same way with the stored advert setting at 0 and at 1.
        for (int adsOn : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " Ads_On " + std::to_string(adsOn));
            StoredSettings::SetInt(SavedKeys::Ads_On, adsOn);
            playLevel(1, 2);
            Time::setTimeScale(0.5f);
            leaveBy(c.restart);
            EXPECT_FLOAT_EQ(Time::timeScale(), 1);
            // The target scene is only stored at this point; the active scene is the loading
            // screen.
            EXPECT_EQ(StoredSettings::GetString(SavedKeys::Scene), "MainScene");
            // The stored number is the level within its mode, 2, and not the quest id, 5 * 1 + 2 =
            // 7.
            EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 2) << "the same level starts again";
            EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
        }
    }
    EXPECT_THAT(errorLines(), ElementsAre());
}

TEST_F(QuestManagerPanels, GoingHomeKeepsTheQuestIdAndDropsThePlayer) {
    struct Case {
        const char* name;
        void (QuestManager::*home)();
    };
    for (const Case c : {Case{"pause", &QuestManager::Home}, Case{"failure", &QuestManager::FailHome},
                         Case{"success", &QuestManager::HomeSuccess}}) {
        SCOPED_TRACE(c.name);
        playLevel(1, 2);
        // The handle is taken before the button is pressed, so the character can still be asked
        // about its state afterwards.
        Ref<GameObject> character = player;
        (controller().*c.home)();
        // Going home stores the quest id, 7, where a restart stores the level number, 2, under the
        // same key.
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 7);
        // The character is marked for destruction within the button's call, so this is checked
        // before the step that brings in the menu scene.
        EXPECT_TRUE(character->isDestroying());
        step();
        EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    }
}

TEST_F(QuestManagerPanels, GoingHomeFromTheSuccessPanelSwapsTheMusicBack) {
    // The author hook changes the controller before it starts. An empty clip is enough, since only
    // the sound objects' active state is checked.
    author = [](QuestManager& qm) { qm.successSound = AssetRef<AudioClip>(std::make_shared<AudioClip>()); };
    playLevel(0, 0);
    controller().questSuccessfull();
    // Time for the success sequence to switch its music on; the assertion below makes sure that
    // there is something to swap back.
    runFor(5);
    ASSERT_TRUE(on(ssSound));
    controller().HomeSuccess();
    EXPECT_FALSE(on(ssSound));
    EXPECT_TRUE(on(bgSound));
}

TEST_F(QuestManagerPanels, GoingHomeWithoutAPlayerObjectStillLeaves) {
    author = [](QuestManager& qm) { qm.player = nullptr; };
    playLevel(0, 2);
    leaveBy(&QuestManager::Home);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_THAT(errorLines(), ElementsAre());
}

// "its lvl" lines: how often each way out writes one, by quest.
TEST_F(QuestManagerPanels, LeavingTheFirstLevelOfAModeIsLogged) {
    struct Case {
        const char* name;
        void (QuestManager::*leave)();
        int mode, level;
        // Expected number of log lines for one press of the button.
        int lines;
    };
    // Ordinary exits log once on quests 0, 5 and 10, the first levels of the modes, though
    // FailHome logs twice on quest 5. Restart also logs on quests 4 and 8, which are not first
    // levels.
    const Case cases[] = {
        {"Home", &QuestManager::Home, 0, 0, 1},          {"Home", &QuestManager::Home, 1, 0, 1},
        {"Home", &QuestManager::Home, 2, 0, 1},          {"Home", &QuestManager::Home, 1, 1, 0},
        {"FailHome", &QuestManager::FailHome, 1, 0, 2},  {"FailHome", &QuestManager::FailHome, 0, 3, 0},
        {"HomeSuccess", &QuestManager::HomeSuccess, 2, 0, 1},
        {"PausedRestart", &QuestManager::PausedRestart, 0, 0, 1},
        {"FailRestart", &QuestManager::FailRestart, 2, 0, 1}, {"FailRestart", &QuestManager::FailRestart, 2, 1, 0},
        {"Restart", &QuestManager::Restart, 0, 4, 1},    {"Restart", &QuestManager::Restart, 1, 3, 1},
        {"Restart", &QuestManager::Restart, 2, 0, 1},    {"Restart", &QuestManager::Restart, 2, 1, 0},
    };
    for (const Case& c : cases) {
        const int id = 5 * c.mode + c.level;
        SCOPED_TRACE(std::string(c.name) + " quest " + std::to_string(id));
        playLevel(c.mode, c.level);
        // Cleared after the level has started, so that only lines written by leaving are counted.
        clearLog();
        leaveBy(c.leave);
        EXPECT_EQ(count("its lvl" + std::to_string(id)), c.lines);
    }
}

TEST_F(QuestManagerPanels, RestartReturnsToTheMenuPageOfTheLevel) {
    struct Case {
        int questId;
        // The flags are static members, so a plain pointer can name the one expected to be set.
        bool* flag;
    };
    // Quests 0 and 3 lead to kitenmode, 5 and 8 to ownermode, 10 and 14 to parkmode. Quests 4 and
    // 9, the fifth levels of the first two modes, lead to openmode instead.
    for (const Case c : {Case{0, &QuestManager::kitenmode}, Case{3, &QuestManager::kitenmode},
                         Case{4, &QuestManager::openmode}, Case{5, &QuestManager::ownermode},
                         Case{8, &QuestManager::ownermode}, Case{9, &QuestManager::openmode},
                         Case{10, &QuestManager::parkmode}, Case{14, &QuestManager::parkmode}}) {
        SCOPED_TRACE("quest " + std::to_string(c.questId));
        // Static flags outlive the scene, so the flag set by the previous case has to be cleared
        // by hand.
        QuestManager::kitenmode = QuestManager::ownermode = QuestManager::parkmode = QuestManager::openmode = false;
        playLevel(c.questId / 5, c.questId % 5);
        Time::setTimeScale(0.5f);
        controller().Restart();
        EXPECT_TRUE(*c.flag);
        // The flags add up as 0 or 1 each, so a sum of 1 means that no second menu page was
        // requested.
        EXPECT_EQ(QuestManager::kitenmode + QuestManager::ownermode + QuestManager::parkmode + QuestManager::openmode, 1);
        EXPECT_FALSE(on(ssSound));
        EXPECT_TRUE(on(bgSound));
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        step();
        EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    }
}

TEST_F(QuestManagerPanels, SkipOfferAndItsRefusal) {
    // The counter at 1 makes the coming failure show the panel with the skip offer.
    QuestManager::SkipCounter = 1;
    playLevel(0, 2);
    // With 0.01 s left the time runs out almost at once; the 3.1 s that follow cover the wait
    // until the offer is on screen.
    controller().timerCount = 0.01f;
    runFor(3.1f);
    ASSERT_TRUE(on(failWithSkip));
    ASSERT_TRUE(noSkip->press());
    EXPECT_FALSE(on(skipLevel));
    EXPECT_TRUE(on(gameOver));
    // Refusing uses the offer up: the counter goes from 1 back to 0.
    EXPECT_EQ(QuestManager::SkipCounter, 0);
}

TEST_F(QuestManagerPanels, SkipByVideoLeavesTheSkipPendingForTheReward) {
    QuestManager::SkipCounter = 1;
    playLevel(0, 2);
    controller().timerCount = 0.01f;
    runFor(3.1f);
    ASSERT_TRUE(skipByVideo->press());
    // Pressing the button only raises this flag. No reward arrives in this test, so it must still
    // be set.
    EXPECT_TRUE(QuestManager::pausefailSkip);
    EXPECT_THAT(errorLines(), ElementsAre()) << "no advert facade in this scene: the level goes on";
}

TEST_F(QuestManagerPanels, NoSkipWithoutAnOfferShowsTheFailurePanel) {
    QuestManager::SkipCounter = 1;
    startLevel(0, 0);
    // Called directly with no offer on screen: the handler must still open the failure panel and
    // clear the counter.
    controller().NoSkip();
    EXPECT_TRUE(on(gameOver));
    EXPECT_EQ(QuestManager::SkipCounter, 0);
}

}  // namespace
}  // namespace wl::test
