#include "interactions/level15trigger.h"

#include <string>
#include <vector>

#include "interactions/VolumeWorld.h"
#include "platform/ui/Text.h"

using namespace wl;
using wl::test::VolumeWorld;

namespace {

constexpr const char* kReportWithoutController =
    "level15trigger on \"visits\": routine: empty reference to QuestManager";

class level15triggerTest : public VolumeWorld {
protected:
    void SetUp() override {
        VolumeWorld::SetUp();
        build([&] {
            counter = &GameObject::create("counttext").AddComponent<Text>();
            GameObject& zone = volume("visits");
            visits = &zone.AddComponent<level15trigger>();
            visits->counttext = counter;
            player = &walker("kitten", "Player");
        });
    }

    level15trigger* visits = nullptr;
    Text* counter = nullptr;
    CharacterController* player = nullptr;
};

TEST_F(level15triggerTest, EachSeparateVisitCountsOnTheTextAndLogsEnterAndExit) {
    for (int n = 1; n <= 3; ++n) {
        walkIn(*player);
        EXPECT_EQ(counter->text, std::to_string(n) + " / 5");
        EXPECT_TRUE(visits->A);
        walkOut(*player);
        EXPECT_FALSE(visits->A);
    }
    EXPECT_EQ(visits->value, 3);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"enter", "Exit", "enter", "Exit", "enter", "Exit"}));
}

// A second collider of the player coming in while the first is inside is no new visit, and
// the second leaving after the first has left is no new exit.
TEST_F(level15triggerTest, ASecondPlayerColliderNeitherCountsNorLeaves) {
    CharacterController* tail = nullptr;
    wl::test::EntryLog* entries = nullptr;
    build([&] {
        tail = &walker("kitten tail", "Player", {-6, 0, 3});
        entries = &visits->gameObject().AddComponent<wl::test::EntryLog>();
    });
    walkIn(*player, {0, 0, -0.4f});
    walkIn(*tail, {0, 0, 0.4f});
    EXPECT_EQ(entries->entered, (std::vector<std::string>{"kitten", "kitten tail"}));
    EXPECT_EQ(visits->value, 1);
    walkOut(*player);
    EXPECT_FALSE(visits->A);
    walkTo(*tail, {-6, 0, 3});
    EXPECT_EQ(logLines(), (std::vector<std::string>{"enter", "Exit"}));
    walkIn(*player);
    EXPECT_EQ(visits->value, 2);
    EXPECT_EQ(counter->text, "2 / 5");
}

TEST_F(level15triggerTest, OtherCollidersAreNoVisit) {
    CharacterController* cat = nullptr;
    build([&] { cat = &walker("cat", "p", {-6, 0, 3}); });
    visit(*cat);
    EXPECT_EQ(visits->value, 0);
    EXPECT_EQ(counter->text, "");
    EXPECT_TRUE(logLines().empty());
}

// The win goes to the level controller, absent here: its report is an error line 2 seconds after
// the fifth visit, and it stops the step before the volume would switch off.
TEST_F(level15triggerTest, TheFifthVisitReportsTheWinTwoSecondsLaterAndOnlyOnce) {
    for (int n = 1; n <= 4; ++n) visit(*player, {});
    walkIn(*player);
    EXPECT_EQ(counter->text, "5 / 5");
    walkOut(*player);
    walkIn(*player);  // a sixth visit inside the 2 seconds starts no second report
    EXPECT_EQ(counter->text, "6 / 5");
    runFor(1.8f);
    EXPECT_TRUE(errorLines().empty());
    runFor(0.3f);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{kReportWithoutController}));
    runFor(3);
    EXPECT_EQ(errorLines().size(), 1u);
}

}  // namespace
