// The hand-over to the girl in a running level: the controls and guide arrow 0 go, one "Pass" is
// counted, and after the delay the toy leaves her hand (except in quests 3 and 9) and the volume goes.
#include <string>

#include "interactions/LevelVolumeWorld.h"
#include "interactions/ToyBaby.h"
#include "platform/media/Animator.h"

using namespace wl;
using namespace wl::test;

namespace {

class HandOverInLevelTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        // Two hand-overs to go, so that one counted shows and the level runs on.
        for (std::size_t id = 0; id < quests.size(); ++id)
            quests[id] = quest("Statement " + std::to_string(id), {{"Pass", 2}});
        place([this] {
            handOver = &volume("handover").AddComponent<ToyBaby>();
            GameObject& girl = GameObject::create("girl");
            handOver->animGirl = girl_ = &girl.AddComponent<Animator>();
            handOver->toyInGirlHand = toy = &GameObject::create("toyInGirlHand", &girl);
        });
    }

    Ref<ToyBaby> handOver;
    Ref<Animator> girl_;
    Ref<GameObject> toy;
};

TEST_F(HandOverInLevelTest, OnePassTheGirlsAnimationAndWhatStaysInHerHand) {
    struct Case {
        int mode, level, questId;
        const char* played;  // the girl's state at the hand-over
        bool keepsToy;
    };
    const Case cases[] = {
        {1, 4, 9, "water", true},
        {0, 3, 3, "", true},
        {1, 2, 7, "", false},
        {0, 2, 2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quest " + std::to_string(c.questId));
        playLevel(c.mode, c.level);
        ASSERT_EQ(handOver->questId, c.questId);
        arrows[0]->SetActive(true);
        walkIn(*cat);
        EXPECT_FALSE(on(hud));
        EXPECT_FALSE(on(joyStick));
        EXPECT_FALSE(on(arrows[0]));
        EXPECT_EQ(girl_->currentState(), c.played);
        EXPECT_EQ(controller().Amount[0], 1);
        EXPECT_TRUE(controller().allowTimer) << "one of two hand-overs: the level runs on";

        runFor(0.9f);
        EXPECT_TRUE(on(handOver));
        EXPECT_TRUE(on(toy));
        runFor(0.15f);
        EXPECT_FALSE(on(handOver));
        EXPECT_EQ(on(toy), c.keepsToy);
        EXPECT_TRUE(errorLines().empty());
    }
}

}  // namespace
