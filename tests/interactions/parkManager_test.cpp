// The park opening in the level scene: outside park mode the park is put away; in park mode each
// park quest shows its cutscene and objects, and when the cutscene has run or was skipped the
// level controller gets the quest, its info box and the park's 200-second timer.
#include "interactions/parkManager.h"

#include <string>
#include <vector>

#include "interactions/ParkWorld.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

// Starts levels by mode and stored level and checks what the park shows and what it hands to the
// level controller. Mode 2 is the park, where the quest number is 10 plus the level. A park level
// first holds its cutscene, with the main camera off and the skip button on; the end of the
// cutscene or a skip then swaps these back and starts the quest. The helpers read the whole set of
// cutscenes or objects, so something wrongly left on fails a test too.
class parkManagerTest : public ParkWorld {
protected:
    bool anyCutsceneShown() {
        for (const auto& c : cutscenes)
            if (on(c)) return true;
        return false;
    }
    std::vector<bool> objectsShown() {
        std::vector<bool> shown;
        for (const auto& o : objects) shown.push_back(on(o));
        return shown;
    }
    // The state the end of a park cutscene leaves: the quest started and timed, its statement shown.
    void expectQuestStarted(int questId) {
        EXPECT_FALSE(on(skipButton));
        EXPECT_TRUE(on(maincam));
        EXPECT_FALSE(anyCutsceneShown());
        EXPECT_TRUE(controller().startQuest);
        EXPECT_TRUE(on(arrows[0]));
        EXPECT_TRUE(on(infoBox));
        EXPECT_EQ(textOf(infoBox), "Statement " + std::to_string(questId));
        // 200 seconds is the park's own time; a level the park has not timed stays at 120, as
        // other tests here check.
        EXPECT_EQ(controller().timerCount, 200);
    }
};

TEST_F(parkManagerTest, OutsideParkModeTheParkIsPutAwayWhateverTheStoredLevel) {
    for (auto [mode, level] : {std::pair{0, 0}, {0, 4}, {1, 0}, {1, 3}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
        startLevel(mode, level);
        EXPECT_EQ(parkManager::instance.get(), &park());
        // Outside the park the quest number is the bare level with no 10 added, in mode 0 and mode
        // 1 alike.
        EXPECT_EQ(park().questId, level);
        EXPECT_FALSE(on(parkenv));
        EXPECT_TRUE(on(maincam));
        EXPECT_FALSE(anyCutsceneShown());
        EXPECT_FALSE(on(skipButton));
        EXPECT_EQ(objectsShown(), std::vector<bool>(5, false));
        // 23 seconds outlasts the 22-second cutscene, so a countdown wrongly started outside the
        // park would have shown its effects by now.
        runFor(23);
        EXPECT_FALSE(on(skipButton));
        EXPECT_EQ(controller().timerCount, 120);
    }
}

// One row of expectations: cutscene is an index into cutscenes, objects holds the on state of each
// park object in order, and arrowAt names the object the player's arrow must point at.
struct Opening {
    int level;
    int cutscene;
    std::vector<bool> objects;
    const char* arrowAt;
};

TEST_F(parkManagerTest, EachParkQuestOpensWithItsCutsceneObjectsAndArrow) {
    // The cutscene index is one above the level and wraps at the end: level 0 shows cutscene 1,
    // level 3 shows cutscene 4 and level 4 shows cutscene 0. Level 0 shows none of the five
    // objects but has the box field and its counter instead.
    const Opening openings[] = {
        {0, 1, {false, false, false, false, false}, "lvl11objcts"},
        {1, 2, {false, true, false, false, false}, "levelobject1"},
        {2, 3, {false, false, true, false, false}, "levelobject2"},
        {3, 4, {false, false, false, true, true}, "levelobject3"},
        {4, 0, {true, false, false, false, false}, "goalTarget"},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE("park level " + std::to_string(o.level));
        startLevel(2, o.level);
        EXPECT_EQ(park().questId, 10 + o.level);
        EXPECT_TRUE(on(parkenv));
        EXPECT_FALSE(on(maincam));
        EXPECT_TRUE(on(skipButton));
        // Checks all five, so the expected cutscene must be on and the other four off.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(on(cutscenes[static_cast<std::size_t>(i)]), i == o.cutscene) << i;
        EXPECT_EQ(objectsShown(), o.objects);
        EXPECT_EQ(playerArrow->target->gameObject().name(), o.arrowAt);
        EXPECT_EQ(on(boxField), o.level == 0);
        EXPECT_EQ(on(boxCounter), o.level == 0);
        EXPECT_EQ(on(colliders), o.level == 4);
        EXPECT_EQ(on(checkpoint), o.level == 4);
        EXPECT_FALSE(on(infoBox));
    }
}

TEST_F(parkManagerTest, TheCutsceneRunsItsTimeThenTheQuestStartsWithTheParkTimer) {
    StoredSettings::SetInt(SavedKeys::SavedQuest2, 2);
    startLevel(2, 2);
    // The cutscene lasts 22 seconds: at 21.9 it still shows, and 0.2 later the quest has started.
    runFor(21.9f);
    EXPECT_TRUE(on(cutscenes[3]));
    EXPECT_FALSE(on(infoBox));
    runFor(0.2f);
    expectQuestStarted(12);
    EXPECT_FALSE(controller().allowTimer) << "the info box's OK starts the clock";
    ASSERT_TRUE(infoOk->press());
    step();
    // 200 seconds is 3 times 60 plus 20, hence "03:20".
    EXPECT_EQ(timer->text, "03:20");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(parkManagerTest, SkippingEndsTheCutsceneOnTheNextFrame) {
    startLevel(2, 1);
    runFor(2);
    park().SkipCutscene();
    // The call itself changes nothing on screen yet; the cutscene goes off in the step that
    // follows.
    EXPECT_TRUE(on(cutscenes[2]));
    step();
    expectQuestStarted(11);
}

TEST_F(parkManagerTest, ACutsceneTimeOfZeroOrLessStartsTheQuestDuringStartUp) {
    for (float time : {0.0f, -1.0f}) {
        // The hook sets the time while the level is being built, before the park starts up. No
        // frame is run after startLevel, so the quest must have started within it.
        author = [time, this](QuestManager&) { park().cutsceneTimer = time; };
        startLevel(2, 3);
        expectQuestStarted(13);
    }
}

// The tutorial's own reload starts the park quest; meanwhile nothing of it may show or pay.
TEST_F(parkManagerTest, WhileTheTutorialRunsNoParkQuestOpens) {
    // A stored 0 means the tutorial is still to be done; it holds back the park opening even
    // though mode 2 is selected and the quest number is already 10.
    StoredSettings::SetInt(SavedKeys::Tutorial, 0);
    startLevel(2, 0);
    EXPECT_EQ(parkManager::instance.get(), &park());
    EXPECT_EQ(park().questId, 10);
    EXPECT_TRUE(on(maincam));
    EXPECT_FALSE(on(skipButton));
    EXPECT_FALSE(anyCutsceneShown());
    EXPECT_FALSE(on(boxField));
    // Longer than the 22-second cutscene, so a hidden countdown would have started the quest by
    // the end of it.
    runFor(25);
    EXPECT_FALSE(controller().startQuest);
    EXPECT_FALSE(on(infoBox));
    EXPECT_FALSE(on(successBox));
    EXPECT_EQ(coins(), 0);
}

// A park quest the table does not hold gets its info box but is neither started nor timed.
TEST_F(parkManagerTest, AQuestMissingFromTheTableIsNotStarted) {
    // Twelve entries leave quests 0 to 11, while park level 3 asks for quest 13.
    quests.resize(12);
    startLevel(2, 3);
    park().SkipCutscene();
    step();
    EXPECT_TRUE(logged("No further quests are added !"));
    EXPECT_FALSE(controller().startQuest);
    EXPECT_TRUE(on(infoBox));
    EXPECT_EQ(controller().timerCount, 120);
}

TEST_F(parkManagerTest, TheTenthBoxWinsOnceAndTheCounterGoesOn) {
    playLevel(2, 0);
    clearLog();
    // Nine boxes are one short of the goal, so the clock must still be running before the tenth.
    for (int i = 1; i <= 9; ++i) park().boxBroken();
    EXPECT_EQ(boxText->text, "9  /  10");
    EXPECT_TRUE(controller().allowTimer);
    park().boxBroken();
    EXPECT_EQ(boxText->text, "10  /  10");
    EXPECT_FALSE(controller().allowTimer) << "the success shot starts at once";
    // An eleventh box still raises the counter, but expectWonOnce below requires that it brings no
    // second win.
    park().boxBroken();
    EXPECT_EQ(boxText->text, "11  /  10");
    runFor(5.5f);
    expectWonOnce(10);
}

}  // namespace
