#include <string>
#include <vector>

#include "frontend/FrontendWorld.h"
#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/ProcessState.h"
#include "platform/store/StoredSettings.h"

using namespace wl;

namespace {

void clearPendingMenuFlags() {
    QuestManager::kitenmode = QuestManager::ownermode = QuestManager::parkmode = QuestManager::openmode = false;
}

class ModeonTest : public test::FrontendWorld {
protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        clearPendingMenuFlags();
    }
    void TearDown() override {
        clearPendingMenuFlags();
        FrontendWorld::TearDown();
    }

    // The menu as the scene builds it: the home panel showing, every other panel hidden.
    modeon& openMenu() {
        modeon* modes = nullptr;
        build([&] {
            modes = &GameObject::create("modes").AddComponent<modeon>();
            modes->kitymode = &panel("kitymode");
            modes->ownermode = &panel("ownermode");
            modes->parkmode = &panel("parkmode");
            modes->menu = &panel("menu", true);
            modes->m = &panel("m");
            modes->LevelONboarding = &panel("LevelONboarding");
            modes->modeselection = &panel("modeselection");
            modes->modeSelection2 = &panel("modeSelection2");
        });
        step();
        return *modes;
    }

    static std::vector<std::string> shownPanels() {
        std::vector<std::string> shown;
        for (const char* name : {"kitymode", "ownermode", "parkmode", "menu", "m", "modeselection", "modeSelection2"})
            if (active(name)) shown.push_back(name);
        return shown;
    }
};

TEST_F(ModeonTest, ComingBackFromALevelReopensThePageItsFlagNames) {
    struct Row {
        const char* backFrom;
        bool kiten, owner, park, open;
        std::string remoteValue;
        std::vector<std::string> lines;
        std::vector<std::string> shown;
    };
    const std::vector<Row> rows = {
        {"a fresh launch", false, false, false, false, "", {}, {"menu"}},
        {"quests 0 to 3", true, false, false, false, "", {"kittentrue"}, {"kitymode", "m"}},
        {"quests 5 to 8", false, true, false, false, "", {"ownertrue"}, {"ownermode", "m"}},
        {"quests 10 to 14", false, false, true, false, "", {"park"}, {"parkmode", "m"}},
        {"quest 4 or 9", false, false, false, true, "", {"park2"}, {"modeSelection2"}},
        {"quest 4, remote value True", false, false, false, true, "True", {"park2"}, {"modeselection"}},
        {"quest 4, remote value true", false, false, false, true, "true", {"park2"}, {"modeSelection2"}},
        // Each level-list case clears all three level-list flags, so only the first acts.
        {"kitten and owner flags", true, true, false, false, "", {"kittentrue"}, {"kitymode", "m"}},
        {"owner and park flags", false, true, true, false, "", {"ownertrue"}, {"ownermode", "m"}},
        // The mode-selection case is tested on its own after them.
        {"kitten and open flags", true, false, false, true, "", {"kittentrue", "park2"}, {"kitymode", "m", "modeSelection2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.backFrom);
        SetUp();
        QuestManager::kitenmode = row.kiten;
        QuestManager::ownermode = row.owner;
        QuestManager::parkmode = row.park;
        QuestManager::openmode = row.open;
        StoredSettings::SetString(SavedKeys::RemoteValue, row.remoteValue);
        modeon::mod = 1;
        openMenu();
        EXPECT_EQ(logLines(), row.lines);
        EXPECT_EQ(shownPanels(), row.shown);
        EXPECT_FALSE(QuestManager::kitenmode || QuestManager::ownermode || QuestManager::parkmode || QuestManager::openmode);
        EXPECT_EQ(modeon::mod, 1);
    }
}

TEST_F(ModeonTest, SelectingAModeSetsItAndNamesTheKnownOnes) {
    struct Row {
        int mode;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {{0, {"its mode 1"}}, {1, {"its mode 2"}}, {2, {"its mode 3"}}, {3, {}}};
    modeon& modes = openMenu();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        clearLog();
        modes.modeselc(row.mode);
        EXPECT_EQ(modeon::mod, row.mode);
        EXPECT_EQ(logLines(), row.lines);
    }
}

TEST_F(ModeonTest, TheLevelListHintFollowsTheTutorialATenthOfASecondLater) {
    for (int tutorial : {0, 1}) {
        SCOPED_TRACE(tutorial);
        SetUp();
        StoredSettings::SetInt(SavedKeys::Tutorial, tutorial);
        modeon& modes = openMenu();
        // The hint starts hidden; a finished tutorial hides a shown one.
        if (tutorial == 1) modes.LevelONboarding->SetActive(true);
        modes.modeselc(0);
        runFor(0.08f);
        EXPECT_EQ(active("LevelONboarding"), tutorial == 1);
        runFor(0.05f);
        EXPECT_EQ(active("LevelONboarding"), tutorial == 0);
    }
}

TEST_F(ModeonTest, TheModeLivesForTheProcess) {
    openMenu().modeselc(2);
    SceneManager::registerScene("MainMenu", [] {});
    SceneManager::LoadScene("MainMenu");
    step();
    EXPECT_EQ(modeon::mod, 2);
    ProcessState::resetAll();
    EXPECT_EQ(modeon::mod, 0);
}

}  // namespace
