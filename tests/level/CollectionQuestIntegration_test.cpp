// The collection chain in a loaded level: the level controller aims the guide arrow of the
// selected character at each item the chain puts out.
#include <string>
#include <vector>

#include "frontend/gameplay.h"
#include "level/CollectionQuest.h"
#include "level/LevelWorld.h"
#include "level/ScriptWorld.h"

using namespace wl;
using namespace wl::test;

namespace {

// The points differ from each other and from the template's place, so a position alone tells which
// point an item belongs to.
const Vec3 kPoints[] = {{5, 0, 0}, {0, 0, 5}, {-5, 0, 0}};

// Puts a three-point collection chain on the level controller's object each time a level loads,
// then starts it and collects its first item. The chain puts out copies of Meat, and the
// controller decides which of the two guide arrows follows them.
class ChainInLevelTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // On the level controller's object, as the level scene has it.
        author = [this](QuestManager&) {
            chain = &gameManager->AddComponent<CollectionQuest>();
            meat = &objectAt("Meat", {0, -50, 0});
            chain->Meat = meat;
            // The hook runs again for each level the test loads, so points from the level before
            // must go first.
            points.clear();
            for (const Vec3& at : kPoints) {
                points.push_back(&objectAt("point", at).transform());
                chain->positions.push_back(points.back());
            }
        };
    }

    GameObject* itemAt(int point) const {
        // A collected item can still be listed while it is being destroyed; skipping it keeps it
        // from counting as out.
        for (GameObject* item : copiesOf(*meat))
            if (!item->isDestroying() && item->transform().position() == kPoints[point]) return item;
        return nullptr;
    }

    Ref<CollectionQuest> chain;
    Ref<GameObject> meat;
    std::vector<Ref<Transform>> points;
};

TEST_F(ChainInLevelTest, TheArrowOfTheSelectedCharacterLeadsFromItemToItem) {
    struct Case {
        const char* what;
        int mode, level, character;
        int arrowSlot;  // the guide arrow that leads
    };
    // The first two rows share mode 0, so the owner's arrow in the second comes from the
    // character, not the mode. Characters 2 and 3 have no arrow, and there the mode decides: 0
    // gives slot 0 and 1 gives slot 1.
    const Case cases[] = {
        {"the kitten selected", 0, 2, 0, 0},
        {"the owner selected", 0, 3, 1, 1},
        {"a character without an arrow, kitten mode", 0, 2, 2, 0},
        {"a character without an arrow, owner mode", 1, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameplay::count = c.character;
        startLevel(c.mode, c.level);
        chain->StartQuest();
        // Just past the one-second wait between StartQuest and the first item.
        runFor(1.05f);
        wl::arrow& leading = guideArrow(c.arrowSlot);
        EXPECT_EQ(leading.target, points[0]);
        EXPECT_FALSE(guideArrow(1 - c.arrowSlot).target) << "the other character's arrow is left alone";
        ASSERT_NE(itemAt(0), nullptr);

        chain->gotOne(itemAt(0));
        step();
        EXPECT_EQ(itemAt(0), nullptr);
        EXPECT_NE(itemAt(1), nullptr);
        EXPECT_EQ(leading.target, points[1]);
        EXPECT_TRUE(errorLines().empty());
    }
}

}  // namespace
