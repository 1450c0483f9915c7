// The scripted win in a running level: five seconds after the scene switches it on, the level is
// won, once, even when its targets are reached afterwards.
#include "level/LevelGoalsWorld.h"
#include "level/succes.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

class ScriptedWinInLevelTest : public LevelGoalsWorld {
protected:
    void SetUp() override {
        LevelGoalsWorld::SetUp();
        alsoPlace([this] {
            win = &GameObject::create("win");
            win->SetActive(false);
            win->AddComponent<succes>();
        });
        StoredSettings::SetInt(SavedKeys::SavedQuest1, 3);
    }

    Ref<GameObject> win;
};

TEST_F(ScriptedWinInLevelTest, TheWinPaysOnceAndShowsOnePanelThoughTheTargetsAreReachedLater) {
    playLevel(0, 3);
    scriptObject("Player").SetActive(false);  // the dressing scene hid the player
    clearLog();

    win->SetActive(true);
    runFor(4.9f);
    EXPECT_TRUE(controller().allowTimer);
    runFor(0.15f);
    EXPECT_TRUE(scriptObject("Player").activeSelf());
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_TRUE(on(eventCamera));
    EXPECT_EQ(controller().Amount[0], 1) << "the quest's target is still open";

    controller().reached("Pass");  // the per-frame check now finds every target done
    runFor(5.1f);
    expectWonOnce(3);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 4);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 4);
    runFor(6);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(linesSaying("Level Success3"), 1);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
