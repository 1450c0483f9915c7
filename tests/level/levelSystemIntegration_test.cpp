// The level scripts' start-up in a loaded level scene: it reads the quest id of the level
// controller, which starts first even where the scripts' object comes first in the scene.
#include <algorithm>
#include <string>
#include <vector>

#include "level/LevelScriptsWorld.h"
#include "platform/core/GameObject.h"

using namespace wl;
using namespace wl::test;

namespace {

class LevelScriptsStartUpTest : public LevelScriptsWorld {
protected:
    void SetUp() override {
        LevelScriptsWorld::SetUp();
        placeFirst = [this] { addLevelScripts(GameObject::create("LevelScripts")); };
        author = [this](QuestManager&) { wireArrows(); };
    }

    static long placeInScene(const GameObject& object) {
        const std::vector<GameObject*> objects = GameObject::all();
        return std::find(objects.begin(), objects.end(), &object) - objects.begin();
    }
};

TEST_F(LevelScriptsStartUpTest, TheFirstArrowTargetIsTheOneOfTheQuestTheControllerPlays) {
    struct Case {
        const char* what;
        int mode, level;
        int arrowSlot;       // 0 the kitten's arrow, 1 the player's arrow of the owner quests
        const char* target;  // the field of the scripts the arrow points at; none for nullptr
    };
    const Case cases[] = {
        {"quest 0", 0, 0, 0, "cookingPoint"},
        {"quest 2", 0, 2, 0, "arrowTargetlvl3"},
        {"quest 3", 0, 3, 0, "CleanPoint"},
        {"quest 4", 0, 4, 0, "arrowTargetlvl5"},
        {"quest 5", 1, 0, 1, "arrowTargetlvl4"},
        {"quest 8", 1, 3, 1, "lvl8ArrowTargets[0]"},
        {"quest 9", 1, 4, 1, "SprayBottlePoint"},
        // The park's stored level 0 is quest 10 for the controller: nothing to aim.
        {"quest 10", 2, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel(c.mode, c.level);
        ASSERT_LT(placeInScene(scripts->gameObject()), placeInScene(*gameManager));
        step();
        const Ref<Transform>& aimed = guideArrow(c.arrowSlot).target;
        if (c.target)
            EXPECT_EQ(aimed.get(), transformOf(c.target));
        else
            EXPECT_FALSE(aimed);
        EXPECT_EQ(levelSystem::instance.get(), scripts.get());
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(LevelScriptsStartUpTest, OwnerQuestFiveMovesTheParkingAndGivesTheCarArrowItsDestination) {
    placeFirst = [this] {
        addLevelScripts(GameObject::create("LevelScripts"));
        scriptObject("lvl4Parking").transform().setPosition({12, 0, -3});
    };
    startLevel(1, 0);
    step();
    EXPECT_EQ(scriptObject("parkingArea").transform().position(), (Vec3{12, 0, -3}));
    EXPECT_EQ(scriptObject("carArrow").GetComponent<wl::arrow>()->destination.get(), &scriptObject("Lvl4Cartarget"));
    EXPECT_EQ(scripts->questId, 5);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
