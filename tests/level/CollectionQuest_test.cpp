// The collection chain: one item at a time at the next point, the guide arrow on it.
#include "level/CollectionQuest.h"

#include "frontend/gameplay.h"
#include "level/ScriptWorld.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

const Vec3 kPoints[] = {{5, 0, 0}, {0, 0, 5}, {-5, 0, 0}};

// Runs the chain on a bare manager object, with or without a level controller. StartQuest waits a
// second and then begins at the first point, and gotOne removes the collected item and puts out
// the next. The counter is the index of the next point to use, so it equals the number of points
// once the last item is out.
class CollectionQuestTest : public WorldTest {
protected:
    // Without the controller the chain has no guide arrow to aim, which lets tests see what
    // happens before and after that step. pointCount must not exceed the three entries of kPoints.
    void buildChain(bool controller, int pointCount = 3) {
        build([&] {
            GameObject& manager = object("GameManager");
            if (controller) level = addLevelController(manager);
            chain = &manager.AddComponent<CollectionQuest>();
            meat = &objectAt("Meat", {0, -50, 0});
            // The template is turned by 70 degrees so that a copy facing straight forward proves
            // its rotation was not taken over.
            meat->transform().setEulerAngles({0, 70, 0});
            chain->Meat = meat;
            for (int i = 0; i < pointCount; ++i) chain->positions.push_back(&objectAt("point", kPoints[i]).transform());
        });
    }
    // The items out in the world, by position.
    std::vector<Vec3> itemsOut() const {
        std::vector<Vec3> at;
        for (GameObject* item : copiesOf(*meat))
            if (!item->isDestroying()) at.push_back(item->transform().position());
        return at;
    }
    // Throws rather than returning null, so a missing item ends the test with a message instead of
    // a crash.
    GameObject& itemAt(int point) const {
        for (GameObject* item : copiesOf(*meat))
            if (item->transform().position() == kPoints[point]) return *item;
        throw std::out_of_range("no item at that point");
    }

    LevelController level;
    CollectionQuest* chain = nullptr;
    GameObject* meat = nullptr;
};

TEST_F(CollectionQuestTest, StartingTheChainWaitsASecondAndNeedsTheControllerForTheArrow) {
    buildChain(false);
    // A leftover value of 2 makes the reset visible: it must survive the wait and become 0 only
    // when the chain begins.
    chain->counter = 2;
    chain->StartQuest();
    runFor(0.95f);
    EXPECT_EQ(chain->counter, 2);
    runFor(0.1f);
    EXPECT_EQ(chain->counter, 0);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "CollectionQuest on \"GameManager\": routine: empty reference to QuestManager"}));
    EXPECT_TRUE(itemsOut().empty()) << "the arrow comes first, so nothing is put out";
}

TEST_F(CollectionQuestTest, CollectingAnItemDestroysItAndPutsOutTheNextWithNoRotation) {
    buildChain(false);
    // Stands for a chain whose first item is already out, so the next one belongs at index 1.
    chain->counter = 1;
    GameObject& collected = Instantiate(*meat, kPoints[0], Quat::identity());
    // With no controller the arrow cannot be aimed, so the call goes through the guard. The next
    // item is expected out all the same: here it comes before the arrow, the reverse of the start.
    Engine::guard(chain, "gotOne", [&] { chain->gotOne(&collected); });
    step();
    EXPECT_EQ(itemsOut(), (std::vector<Vec3>{kPoints[1]}));
    EXPECT_TRUE(approximately(itemAt(1).transform().forward(), Vec3::forward(), 1e-6f));
}

TEST_F(CollectionQuestTest, CollectingAfterTheLastPointPutsOutNothing) {
    buildChain(false);
    // With three points the last index is 2, so a counter of 3 means the chain is used up.
    chain->counter = 3;
    GameObject& collected = Instantiate(*meat, kPoints[2], Quat::identity());
    // No guard is needed here: past the last point neither an item nor the arrow is touched, and
    // the error log stays empty.
    chain->gotOne(&collected);
    step();
    EXPECT_TRUE(itemsOut().empty());
    EXPECT_EQ(chain->counter, 3);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CollectionQuestTest, AChainWithoutPointsIsOneErrorLineAndPutsOutNothing) {
    buildChain(false, 0);
    chain->StartQuest();
    runFor(1.1f);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{
                  "CollectionQuest on \"GameManager\": the collection chain has no points to put an item out at"}));
    EXPECT_TRUE(itemsOut().empty());
    // An item the chain never put out is still destroyed when collected, and the empty chain adds
    // no second error line.
    GameObject& stray = Instantiate(*meat, {1, 1, 1}, Quat::identity());
    chain->gotOne(&stray);
    step();
    EXPECT_TRUE(itemsOut().empty());
    EXPECT_EQ(errorLines().size(), 1u);
}

// ---- with the level controller and the guide arrows ----

TEST_F(CollectionQuestTest, TheChainWalksItsPointsWithTheArrowOfTheSelectedCharacter) {
    buildChain(true);
    chain->StartQuest();
    runFor(1.05f);
    EXPECT_EQ(itemsOut(), (std::vector<Vec3>{kPoints[0]}));
    EXPECT_EQ(level.kittenArrow->target.get(), chain->positions[0].get());
    // For next = 1 the item at point 0 is collected, the one at point 1 appears and the counter
    // moves on to 2.
    for (int next = 1; next < 3; ++next) {
        chain->gotOne(&itemAt(next - 1));
        step();
        EXPECT_EQ(itemsOut(), (std::vector<Vec3>{kPoints[next]}));
        EXPECT_EQ(level.kittenArrow->target.get(), chain->positions[next].get());
        EXPECT_EQ(chain->counter, next + 1);
    }
    chain->gotOne(&itemAt(2));
    step();
    EXPECT_TRUE(itemsOut().empty());
    // Nothing clears the arrow at the end; it stays on the last point.
    EXPECT_EQ(level.kittenArrow->target.get(), chain->positions[2].get());
}

TEST_F(CollectionQuestTest, StartingTwiceBeginsAgainAtTheFirstPointWithASecondItem) {
    gameplay::count = 1;  // the owner: its arrow is slot 1
    buildChain(true);
    chain->StartQuest();
    runFor(1.05f);
    chain->gotOne(&itemAt(0));
    step();
    // The item at point 1 is still lying out, and a new start does not remove it.
    chain->StartQuest();
    runFor(1.05f);
    // The comparison depends on order: the item left from the first run comes before the new one.
    EXPECT_EQ(itemsOut(), (std::vector<Vec3>{kPoints[1], kPoints[0]}));
    EXPECT_EQ(chain->counter, 1);
    EXPECT_EQ(level.ownerArrow->target.get(), chain->positions[0].get());
}

}  // namespace
