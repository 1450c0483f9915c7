// The skip offer's video buttons on a running level.
#include "frontend/watchvideo.h"

#include "frontend/gameplay.h"
#include "frontend/modeon.h"
#include "level/LevelWorld.h"
#include "level/SavedKeys.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

class SkipButtonsTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        author = [this](QuestManager& qm) { videoButtons = &qm.gameObject().AddComponent<watchvideo>(); };
    }

    static int stored(const char* key) { return StoredSettings::GetInt(key); }

    watchvideo* videoButtons = nullptr;
};

// However often the skip buttons are pressed in one level, progress moves one level.
TEST_F(SkipButtonsTest, TheSkipButtonsAdvanceTheProgressOncePerLevel) {
    struct Case {
        const char* what;
        int mode, level;
        int modeAfter, questAfter;
    };
    const std::vector<Case> cases = {
        {"kitten level 1", 0, 1, 0, 2},
        {"the kitten's last level hands over to the owner once", 0, 4, 1, 0},
        {"owner level 2", 1, 2, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StoredSettings::SetInt(c.mode == 0 ? SavedKeys::SavedQuest1 : SavedKeys::SavedQuest, c.level);
        startLevel(c.mode, c.level);
        clearLog();
        videoButtons->ifVideoWatched();
        videoButtons->ifVideoWatched();
        controller().skipLevel();
        EXPECT_EQ(modeon::mod, c.modeAfter);
        EXPECT_EQ(stored(SavedKeys::Quest), c.questAfter);
        EXPECT_EQ(linesSaying("questid" + std::to_string(controller().questId)), 1);
    }
}

TEST_F(SkipButtonsTest, ANewLevelSceneMaySkipAgain) {
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 1);
    startLevel(0, 1);
    controller().skipLevel();
    ASSERT_EQ(stored(SavedKeys::Quest), 2);
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 2);
    startLevel(0, 2);
    videoButtons->ifVideoWatched();
    EXPECT_EQ(stored(SavedKeys::Quest), 3);
    EXPECT_EQ(stored(SavedKeys::SavedQuest1), 3);
}

TEST_F(SkipButtonsTest, DecliningTheOfferShowsTheFailurePanel) {
    startLevel(0, 0);
    QuestManager::SkipCounter = 2;
    skipLevel->SetActive(true);
    videoButtons->ifVideoNotWatched();
    EXPECT_FALSE(on(skipLevel));
    EXPECT_TRUE(on(gameOver));
    EXPECT_EQ(QuestManager::SkipCounter, 0);
}

// One video, one reward: asking for a skip video drops a coin request still pending.
TEST_F(SkipButtonsTest, AskingForASkipVideoDropsAPendingCoinRequest) {
    startLevel(0, 0);
    gameplay::coinvideo = true;
    videoButtons->watchVideo();
    EXPECT_TRUE(watchvideo::skiplevel);
    EXPECT_FALSE(gameplay::coinvideo);

    gameplay::coinvideo = true;
    controller().skipOnFailPause();
    EXPECT_TRUE(QuestManager::pausefailSkip);
    EXPECT_FALSE(gameplay::coinvideo);
}

}  // namespace
