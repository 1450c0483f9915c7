// The ball goal in a running park level: one ball entry wins the level, once.
#include "interactions/GoalPoint.h"
#include "interactions/LevelVolumeWorld.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

// Puts the goal, its checkpoint and a ball into the level scene. place only stores the callback,
// so the references stay empty until the level is built.
class GoalInLevelTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        place([this] {
            checkpoint = &GameObject::create("checkpoint");
            volume("goal").AddComponent<GoalPoint>().checkpoint = checkpoint;
            ball = &walker("ball", "ball", {-6, 0, 3});
        });
        // Starts the saved progress at the level being played, so the win shows as a step from 2
        // to 3.
        StoredSettings::SetInt(SavedKeys::SavedQuest2, 2);
    }

    Ref<GameObject> checkpoint;
    Ref<CharacterController> ball;
};

TEST_F(GoalInLevelTest, OneBallEntryWinsTheLevelOnce) {
    playLevel(2, 2);
    clearLog();
    visit(*cat);
    EXPECT_TRUE(on(checkpoint)) << "the player is no ball";
    EXPECT_TRUE(controller().allowTimer);

    walkIn(*ball);
    EXPECT_FALSE(on(checkpoint));
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_TRUE(on(eventCamera)) << "the success shot";
    walkOut(*ball);
    // The second entry comes before the wait, so a win counted per entry would show up in
    // expectWonOnce.
    walkIn(*ball);
    runFor(5.1f);
    expectWonOnce(12);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::SavedQuest2), 3);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 3);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
