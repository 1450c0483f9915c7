// The scripted win: five seconds after the scene switches it on, the player comes back and the
// level is declared won.
#include "level/succes.h"

#include "level/ScriptWorld.h"
#include "level/levelSystem.h"
#include "platform/store/StoredSettings.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

class SuccesTest : public WorldTest {
protected:
    void buildLevel(bool controller) {
        build([&] {
            GameObject& manager = object("GameManager");
            if (controller) level = addLevelController(manager);
            auto& scripts = manager.AddComponent<levelSystem>();
            scripts.setEnabled(false);  // its start-up is not under test here
            levelSystem::instance = &scripts;
            player = &object("Player", nullptr, false);  // hidden by the dressing scene
            scripts.Player = player;
            win = &object("win", nullptr, false);
            win->AddComponent<succes>();
        });
    }

    LevelController level;
    GameObject* player = nullptr;
    GameObject* win = nullptr;
};

TEST_F(SuccesTest, FiveSecondsAfterItIsSwitchedOnThePlayerComesBackAndTheWinIsDeclared) {
    buildLevel(false);
    runFor(2);
    win->SetActive(true);
    runFor(4.9f);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(errorLines().empty());
    runFor(0.15f);
    EXPECT_TRUE(player->activeSelf());
    // The declaration goes to the level controller, absent from this world.
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"succes on \"win\": routine: empty reference to QuestManager"}));
}

TEST_F(SuccesTest, TheDeclaredWinStopsTheTimerOfTheLevel) {
    buildLevel(true);
    level.quests->questId = 6;
    level.quests->allowTimer = true;
    win->SetActive(true);
    runFor(4.9f);
    EXPECT_TRUE(level.quests->allowTimer);
    runFor(0.15f);
    EXPECT_FALSE(level.quests->allowTimer);
    EXPECT_EQ(StoredSettings::GetInt("Ads_On"), 1);
}

}  // namespace
