// Five visits in a running level: two seconds after the fifth, the level is won and the volume
// switches itself off from its own routine.
#include "interactions/LevelVolumeWorld.h"
#include "interactions/level15trigger.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Text.h"

using namespace wl;
using namespace wl::test;

namespace {

// Plays park level 4, which is quest 14, with the visit volume placed in the level and its text on
// the hud. Visits drive the text and the log first; the win then arrives from a delayed routine,
// so the test steps time across the two-second mark and checks the level clock and the volume
// together.
class FiveVisitsInLevelTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        place([this] {
            visits = &volume("visits");
            counter = &GameObject::create("counttext", &*hud).AddComponent<Text>();
            visits->AddComponent<level15trigger>().counttext = counter;
        });
        StoredSettings::SetInt(SavedKeys::SavedQuest2, 4);
    }

    Ref<GameObject> visits;
    Ref<Text> counter;
};

TEST_F(FiveVisitsInLevelTest, TwoSecondsAfterTheFifthVisitTheLevelIsWonAndTheVolumeGoes) {
    playLevel(2, 4);
    clearLog();
    // Four full visits and a fifth that only walks in give five "enter" lines but four "Exit"
    // lines.
    for (int i = 0; i < 4; ++i) visit(*cat);
    EXPECT_EQ(counter->text, "4 / 5");
    walkIn(*cat);
    EXPECT_EQ(counter->text, "5 / 5");
    EXPECT_EQ(linesSaying("enter"), 5);
    EXPECT_EQ(linesSaying("Exit"), 4);

    // The two runs stop at 1.9 and 2.05 seconds, one on each side of the two-second wait.
    runFor(1.9f);
    EXPECT_TRUE(controller().allowTimer);
    EXPECT_TRUE(on(visits));
    runFor(0.15f);
    EXPECT_FALSE(controller().allowTimer) << "the success shot";
    EXPECT_FALSE(on(visits));
    runFor(5);
    expectWonOnce(14);
    EXPECT_TRUE(errorLines().empty());
    ASSERT_TRUE(nextLevel->press());
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu") << "the park's last level was won";
}

}  // namespace
