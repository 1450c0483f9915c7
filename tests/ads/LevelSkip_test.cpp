/*
 * Checks level skips from the inside out: which saved key belongs to a mode and quest, how far a
 * skip raises the number kept there, and both together on stored settings. The last tests cover
 * pending requests, which are static flags, and confirm that nothing happens when none was made.
 */
#include "ads/LevelSkip.h"

#include "ads/AdsWorld.h"
#include "frontend/gameplay.h"
#include "platform/core/SceneManager.h"

using namespace wl;
using namespace wl::test;

namespace {

// Mode 0 owns quests 0 to 4 and mode 1 owns quests 5 to 9. A quest outside its mode's range gives
// a null key, and so does mode 2.
TEST(LevelSkipProgress, OnlyTheKittenAndOwnerModesHaveAKeyForTheirOwnQuests) {
    struct Case {
        int mode, questId;
        const char* key;
    };
    const Case cases[] = {
        {0, 0, "SavedQuest1"}, {0, 4, "SavedQuest1"}, {0, 5, nullptr},      {1, 4, nullptr},
        {1, 5, "SavedQuest"},  {1, 9, "SavedQuest"},  {1, 10, nullptr},     {2, 10, nullptr},
        {2, 14, nullptr},      {2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", quest " + std::to_string(c.questId));
        const char* key = LevelSkip::progressKey(c.mode, c.questId);
        if (c.key)
            EXPECT_STREQ(key, c.key);
        else
            EXPECT_EQ(key, nullptr);
    }
}

// The result is the larger of the stored count and the level's zero-based index plus one: stored 0
// and level 3 give 4, while stored 3 and level 2 stay at 3.
TEST(LevelSkipProgress, TheSkippedLevelAndThoseBeforeItAreOpenNeverFewerThanBefore) {
    struct Case {
        int stored, levelInMode, raised;
    };
    const Case cases[] = {
        {0, 0, 1},  // the first level skipped
        {2, 2, 3},  // the newest open level skipped
        {3, 2, 3},  // a replayed level, or one its progression already advanced
        {4, 0, 4},
        {0, 3, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelSkip::raisedProgress(c.stored, c.levelInMode), c.raised)
            << "stored " << c.stored << ", level " << c.levelInMode;
}

using LevelSkipTest = AdsWorld;

// Owner quests count from 5 within their mode, so quest 9 is level 4 and raises a stored 4 to 5. A
// quest that its mode does not own changes no key.
TEST_F(LevelSkipTest, ASkipRaisesTheStoredProgressOfItsModeOnly) {
    struct Case {
        const char* what;
        int mode, questId;
        int kittenBefore, ownerBefore;
        int kittenAfter, ownerAfter;
    };
    const Case cases[] = {
        {"kitten level 2", 0, 2, 2, 0, 3, 0},
        {"kitten level 2 after its progression", 0, 2, 3, 0, 3, 0},
        {"kitten level 0 replayed", 0, 0, 4, 1, 4, 1},
        {"owner quest 5", 1, 5, 2, 0, 2, 1},
        {"owner quest 9", 1, 9, 0, 4, 0, 5},
        {"owner mode, a kitten quest", 1, 4, 4, 0, 4, 0},
        {"park", 2, 12, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredSettings::SetInt(SavedKeys::SavedQuest1, c.kittenBefore);
        StoredSettings::SetInt(SavedKeys::SavedQuest, c.ownerBefore);
        StoredSettings::SetInt(SavedKeys::SavedQuest2, 1);
        LevelSkip::raiseProgress(c.mode, c.questId);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), c.kittenAfter);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest), c.ownerAfter);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest2), 1);
    }
}

TEST_F(LevelSkipTest, WithNoSkipPendingNothingIsSaid) {
    LevelSkip::dropUnlessLevelIsLive();
    LevelSkip::completePanelSkip();
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(SceneManager::activeSceneName(), "");
}

// Both networks pay the character screen's video through one place: once, only when asked for.
TEST_F(LevelSkipTest, ACoinVideoPaysOnceAndOnlyWhenAskedFor) {
    StoredSettings::SetInt(SavedKeys::TotalScore, 40);
    // No request is pending, so the 150 is ignored. The next call pays 10 and clears the flag,
    // which makes the repeat pay nothing: 40 + 10 = 50.
    LevelSkip::payCoinVideo(150);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), 40);
    gameplay::coinvideo = true;
    LevelSkip::payCoinVideo(10);
    LevelSkip::payCoinVideo(10);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::TotalScore), 50);
    EXPECT_FALSE(gameplay::coinvideo);
}

}  // namespace
