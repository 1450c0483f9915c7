// The quest table: authored quests and the working copy of the quest being played.
#include <gmock/gmock.h>

#include "level/LevelWorld.h"

namespace wl::test {
namespace {

using ::testing::ElementsAre;

// Tests the table by itself, without a level or a controller around it.
class QuestsTest : public WorldTest {
protected:
    // Creates the table on first use and returns the same one afterwards, so a test can hold the
    // reference throughout.
    Quests& table() {
        if (!quests) quests = &GameObject::create("GameManager").AddComponent<Quests>();
        return *quests;
    }
    Ref<Quests> quests;
};

TEST_F(QuestsTest, NewTableHoldsFiveDefaultQuestsOfFiveTargets) {
    Quests& t = table();
    ASSERT_EQ(t.allQuests.size(), 5u);
    EXPECT_EQ(t.allQuests[0].name, "Quest");
    ASSERT_EQ(t.allQuests[0].targets.size(), 5u);
    EXPECT_EQ(t.allQuests[0].targets[4].name, "Target Info");
    // The working copy stays empty until setQuest fills it, although the table already has quests.
    EXPECT_TRUE(t.targets.empty());
    EXPECT_EQ(t.getStatement(), "");
}

TEST_F(QuestsTest, SetQuestCopiesTheStatementAndTargets) {
    Quests& t = table();
    t.allQuests = {quest("Feed the kitten", {}), quest("Catch the rats", {{"Pass", 3}, {"Civilian_InDanger", 1}})};
    EXPECT_TRUE(t.setQuest(1));
    EXPECT_EQ(t.getStatement(), "Catch the rats");
    // Each target is split over two parallel lists, so names and amounts correspond by index.
    EXPECT_EQ(t.getQuestTarget(), (List<std::string>{"Pass", "Civilian_InDanger"}));
    EXPECT_EQ(t.getQuestTargetAmount(), (List<int>{3, 1}));
    // Changes the working amount, as play would; the authored 3 must survive so that the quest can
    // start afresh.
    t.getQuestTargetAmount()[0] = 0;
    EXPECT_EQ(t.allQuests[1].targets[0].amount, 3) << "the authored quest is not the working copy";
    // Choosing a quest without targets must empty the lists, not leave the previous quest's
    // entries in them.
    EXPECT_TRUE(t.setQuest(0));
    EXPECT_EQ(t.getStatement(), "Feed the kitten");
    EXPECT_TRUE(t.getQuestTarget().empty());
    EXPECT_TRUE(t.getQuestTargetAmount().empty());
}

TEST_F(QuestsTest, QuestOutsideTheTableLeavesTheWorkingCopy) {
    Quests& t = table();
    t.allQuests = {quest("One", {{"Pass", 2}}), quest("Two", {})};
    ASSERT_TRUE(t.setQuest(0));
    // The table has indices 0 and 1, so 2 is the first id past its end and -1 lies just before its
    // start.
    for (int id : {2, 3, 99, -1}) {
        clearLog();
        EXPECT_FALSE(t.setQuest(id)) << id;
        EXPECT_THAT(logLines(), ElementsAre("No further quests are added !"));
        EXPECT_EQ(t.getStatement(), "One");
        EXPECT_EQ(t.getQuestTargetAmount(), (List<int>{2}));
    }
    EXPECT_THAT(errorLines(), ElementsAre());
}

}  // namespace
}  // namespace wl::test
