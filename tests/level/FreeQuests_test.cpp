// The side notice's hint for quest 4.
#include "level/FreeQuests.h"

#include "level/ScriptWorld.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

// Runs one check per quest number on a notice whose text is nested two levels down. FreeQuests is
// given only the notice's image, so it has to find the text beneath it.
class FreeQuestsTest : public WorldTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            GameObject& notice = object("sideNotifier");
            quests = &object("quests").AddComponent<FreeQuests>();
            quests->sideNotifier = &notice.AddComponent<Image>();
            GameObject& frame = object("frame", &notice);
            hint = &object("hint", &frame).AddComponent<Text>();
            // A known starting text shows that other quests leave the hint untouched.
            hint->text = "authored";
        });
    }

    FreeQuests* quests = nullptr;
    Text* hint = nullptr;
};

TEST_P(FreeQuestsTest, OnlyQuestFourWritesItsHintIntoTheSideNotice) {
    int quest = GetParam();
    quests->StartFreeQuest(quest);
    EXPECT_EQ(hint->text, quest == 4 ? "Go Sleep to get Baby Wolf" : "authored");
}

// Quest 4 is tried with its neighbours 3 and 5, and with 0 and 14 further away.
INSTANTIATE_TEST_SUITE_P(Quests, FreeQuestsTest, testing::Values(4, 3, 0, 5, 14));

}  // namespace
