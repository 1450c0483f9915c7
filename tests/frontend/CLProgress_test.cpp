/*
 * Checks how finishing a level moves the stored progress on. A table of rows drives updateLevel,
 * each row on a fresh store and log, and two further tests cover getUpdatedLevel and ResetData.
 * The component leaves its results in StoredSettings, so the tests seed the progress keys first
 * and read them back after the call.
 */
#include <limits>
#include <string>
#include <vector>

#include "frontend/CLProgress.h"
#include "frontend/FrontendWorld.h"
#include "level/SavedKeys.h"
#include "platform/store/StoredSettings.h"

using namespace wl;

namespace {

class CLProgressTest : public test::FrontendWorld {
protected:
    CLProgress& progress() {
        CLProgress* p = nullptr;
        build([&] { p = &GameObject::create("progress").AddComponent<CLProgress>(); });
        return *p;
    }
};

TEST_F(CLProgressTest, UpdateLevelWritesTheNextLevelAndRaisesBothModesProgress) {
    struct Row {
        const char* key;
        int currentLevel;
        int ownerBefore, kittenBefore;
        int keyAfter, ownerAfter, kittenAfter;
        std::vector<std::string> lines;
    };
    // Up to current level 8, the given key takes the next level whatever it held, while the other
    // progress keys only rise. With level 2 finished, an owner value of 5 stays and a kitten value
    // of 1 becomes 3, which gives one log line for the one key raised.
    const std::vector<Row> rows = {
        {"SavedQuest2", 2, 0, 0, 3, 3, 3, {"Proceed to level : 3", "Proceed to level : 3"}},
        {"SavedQuest2", 2, 5, 1, 3, 5, 3, {"Proceed to level : 3"}},
        {"SavedQuest2", 2, 5, 7, 3, 5, 7, {}},
        {"SavedQuest2", 8, 0, 0, 9, 9, 9, {"Proceed to level : 9", "Proceed to level : 9"}},
        {"SavedQuest2", 9, 0, 0, 0, 0, 0, {}},  // beyond the last level: nothing
        // The key itself is one of the two: only the other is raised.
        {"SavedQuest", 3, 0, 0, 4, 4, 4, {"Proceed to level : 4"}},
        {"SavedQuest", 3, 6, 0, 4, 4, 4, {"Proceed to level : 4"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.currentLevel));
        // Starts each row from an empty store and log: the row for level 9 expects its key at 0,
        // where the row before it left 9.
        SetUp();
        StoredSettings::SetInt(SavedKeys::SavedQuest, row.ownerBefore);
        StoredSettings::SetInt(SavedKeys::SavedQuest1, row.kittenBefore);
        progress().updateLevel(row.key, row.currentLevel);
        EXPECT_EQ(StoredSettings::GetInt(row.key), row.keyAfter);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest), row.ownerAfter);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), row.kittenAfter);
        EXPECT_EQ(logLines(), row.lines);
    }
}

TEST_F(CLProgressTest, GetUpdatedLevelRaisesOnlyTheOwnerProgressAndHasNoLimit) {
    StoredSettings::SetInt(SavedKeys::SavedQuest, 2);
    CLProgress& p = progress();
    EXPECT_EQ(p.getUpdatedLevel("Custom", 12), 13);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest), 13);
    EXPECT_FALSE(StoredSettings::HasKey(SavedKeys::SavedQuest1));
    // The result follows the argument, 0 + 1, even though the stored progress is higher.
    EXPECT_EQ(p.getUpdatedLevel("Custom", 0), 1);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest), 13);  // never lowered
    // The int limit is a level like any other: the next one stops there.
    const int last = std::numeric_limits<int>::max();
    EXPECT_EQ(p.getUpdatedLevel("Custom", last), last);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest), last);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(CLProgressTest, ResetDataClearsOnlyTheOwnerProgress) {
    StoredSettings::SetInt(SavedKeys::SavedQuest, 4);
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 4);
    progress().ResetData();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest), 0);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 4);
}

}  // namespace
