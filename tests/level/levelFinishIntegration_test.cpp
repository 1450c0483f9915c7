// The finish volume in a running level: the player walking in hides the HUD and reports the
// level's "Pass", which wins the level once.
#include "level/LevelGoalsWorld.h"
#include "level/levelFinish.h"
#include "platform/ui/Canvas.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

class FinishInLevelTest : public LevelGoalsWorld {
protected:
    void SetUp() override {
        LevelGoalsWorld::SetUp();
        alsoPlace([this] {
            finish = &volume("finish").AddComponent<levelFinish>();
            finish->_qM = manager;
            finish->lS = scripts;
            cat = &walker("kitten", "Player");
        });
        StoredSettings::SetInt(SavedKeys::SavedQuest1, 1);
    }

    Ref<levelFinish> finish;
    Ref<CharacterController> cat;
};

TEST_F(FinishInLevelTest, WalkingInHidesTheHudAndItsPassWinsTheLevelOnce) {
    playLevel(0, 1);
    ASSERT_TRUE(on(hud));
    clearLog();

    walkIn(*cat);
    EXPECT_FALSE(on(hud));
    EXPECT_FALSE(on(joyStick));
    EXPECT_FALSE(carControls->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(controller().Amount[0], 1) << "the Pass comes 0.1 s later";
    runFor(0.15f);
    EXPECT_EQ(controller().Amount[0], 0);
    EXPECT_FALSE(on(scripts->PlayerArrow));
    EXPECT_FALSE(controller().allowTimer) << "the success shot has begun";
    EXPECT_TRUE(on(eventCamera));

    walkOut(*cat);
    walkIn(*cat);  // again within the volume's 3 seconds: another Pass, no second win
    runFor(5);
    expectWonOnce(1);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest1), 2);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 2);
    EXPECT_FALSE(on(finish)) << "the volume went 3 s after the first entry";
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
