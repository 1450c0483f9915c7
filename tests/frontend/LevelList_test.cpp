/*
 * Checks the three level lists against one set of expectations, since they share the LevelList
 * base and differ in the progress key they read. openList builds a list with its container of
 * buttons and runs one frame, in which Start paints the buttons from the stored progress. Progress
 * must therefore be stored before openList is called if the pictures are to show it. The other
 * tests press levels through the bound method and look at the log, the level key and the active
 * scene.
 */
#include <string>
#include <vector>

#include "frontend/CLManager.h"
#include "frontend/FrontendWorld.h"
#include "frontend/kittymode.h"
#include "frontend/parkmode.h"
#include "level/SavedKeys.h"
#include "platform/ui/Image.h"
#include "platform/store/StoredSettings.h"

using namespace wl;

namespace {

// The three lists differ only in their mode's progress key (and the kitten list's hint).
enum class Mode { Kitten, Owner, Park };

// Ties a mode to its progress key; the name serves as the label in failure traces.
struct ListKind {
    Mode mode;
    const char* name;
    const char* progressKey;
};
const std::vector<ListKind> kLists = {
    {Mode::Kitten, "kittymode", SavedKeys::SavedQuest1},
    {Mode::Owner, "CLManager", SavedKeys::SavedQuest},
    {Mode::Park, "parkmode", SavedKeys::SavedQuest2},
};

class LevelListTest : public test::FrontendWorld {
protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        SceneManager::registerScene("Loading", [] { GameObject::create("loading"); });
    }

    // A list of `buttons` level buttons, each first showing the picture "own", with `icons` icons.
    LevelList& openList(Mode mode, int buttons, int icons) {
        LevelList* list = nullptr;
        build([&] {
            GameObject& object = GameObject::create("list");
            switch (mode) {
                // This list alone gets a lvlBoarding object, the hint that it hides on a press.
                case Mode::Kitten: {
                    auto& kitten = object.AddComponent<kittymode>();
                    kitten.lvlBoarding = &panel("lvlBoarding", true);
                    list = &kitten;
                    break;
                }
                case Mode::Owner: list = &object.AddComponent<CLManager>(); break;
                case Mode::Park: list = &object.AddComponent<parkmode>(); break;
            }
            GameObject& container = GameObject::create("container");
            for (int i = 0; i < buttons; ++i)
                GameObject::create("level" + std::to_string(i), &container).AddComponent<Image>().sprite = own;
            list->container = &container;
            for (int i = 0; i < icons; ++i) list->levelIcons.push_back(sprite("icon" + std::to_string(i)));
            list->lockImage = sprite("lock");
        });
        // The first frame runs Start, so the list is already painted when it is returned.
        step();
        return *list;
    }

    // Reads the sprite names in child order, which is the level order. A child without an Image or
    // without a sprite gives "-", so the positions still line up with the levels.
    static std::vector<std::string> pictures() {
        std::vector<std::string> names;
        Transform& container = GameObject::Find("container")->transform();
        for (int i = 0; i < container.childCount(); ++i) {
            const Image* image = container.GetChild(i).gameObject().GetComponent<Image>();
            names.push_back(image && image->sprite ? image->sprite->name : "-");
        }
        return names;
    }

    // Presses level `level` as its button would: through the list's bound method.
    static void press(LevelList& list, int level) {
        // The type is looked up by the list's own typeName, so each list is called through its own
        // registration although the parameter is the base class. The argument kind must be Int
        // both here and in the method lookup below.
        const ComponentType* type = ComponentRegistry::find(list.typeName());
        MethodArg arg;
        arg.kind = ArgKind::Int;
        arg.intValue = level;
        Engine::guard(&list, "setLevel", [&] { type->method("setLevel", ArgKind::Int)->call(list, arg); });
    }

    // A member of the fixture rather than of the world, so it outlives the repeated SetUp calls
    // inside the loops.
    const AssetRef<Sprite> own = sprite("own");
};

TEST_F(LevelListTest, OpenLevelsShowTheirIconsAndTheOthersTheLock) {
    struct Row {
        int progress, buttons, icons;
        std::vector<std::string> pictures;
    };
    // Button i is open when i <= progress. Progress 2 with three icons opens buttons 0, 1 and 2
    // and locks 3 and 4; progress 5 also opens button 5, for which there is no sixth icon.
    const std::vector<Row> rows = {
        {0, 5, 5, {"icon0", "lock", "lock", "lock", "lock"}},  // a fresh install
        {2, 5, 3, {"icon0", "icon1", "icon2", "lock", "lock"}},
        {4, 5, 5, {"icon0", "icon1", "icon2", "icon3", "icon4"}},
        {4, 6, 5, {"icon0", "icon1", "icon2", "icon3", "icon4", "lock"}},
        // An open button beyond the icons keeps its own picture.
        {5, 6, 5, {"icon0", "icon1", "icon2", "icon3", "icon4", "own"}},
        {3, 0, 5, {}},
    };
    for (const ListKind& kind : kLists)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kind.name) + " at progress " + std::to_string(row.progress));
            // Called again for every row, so that the objects, settings and errors of one row
            // cannot reach the next.
            SetUp();
            StoredSettings::SetInt(kind.progressKey, row.progress);
            openList(kind.mode, row.buttons, row.icons);
            EXPECT_EQ(pictures(), row.pictures);
            EXPECT_TRUE(errorLines().empty());
        }
}

TEST_F(LevelListTest, EachListReadsOnlyItsOwnModesProgress) {
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        SetUp();
        // All three keys get 4 first and the list's own key is then lowered to 1. A list reading
        // another mode's key would open all three buttons instead of two.
        for (const ListKind& other : kLists) StoredSettings::SetInt(other.progressKey, 4);
        StoredSettings::SetInt(kind.progressKey, 1);
        openList(kind.mode, 3, 3);
        EXPECT_EQ(pictures(), (std::vector<std::string>{"icon0", "icon1", "lock"}));
    }
}

TEST_F(LevelListTest, ReadsItsLevelKeyAtStart) {
    // Stored before the list is opened, because the key is read in the first frame.
    StoredSettings::SetInt(SavedKeys::Quest, 3);
    EXPECT_EQ(openList(Mode::Owner, 1, 1).level, 3);
}

TEST_F(LevelListTest, OnlyOpenLevelsStart) {
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        SetUp();
        LevelList& list = openList(kind.mode, 5, 5);
        press(list, 1);
        step();
        EXPECT_EQ(logLines(), (std::vector<std::string>{"Level locked"}));
        // HasKey is needed here because GetInt gives 0 for a missing key, which looks the same as
        // a stored level 0.
        EXPECT_FALSE(StoredSettings::HasKey(SavedKeys::Quest));
        EXPECT_EQ(SceneManager::activeSceneName(), "");

        // The same list is pressed again, so a refused press must not block a later one.
        press(list, 0);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 0);
        step();
        EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    }
}

// The lock is read at the press, whatever the pictures show.
TEST_F(LevelListTest, AProgressGainedAfterThePaintingOpensTheLevel) {
    // Opened at progress 0, so button 3 is painted with the lock. The stored 3 then satisfies 3 <=
    // 3 at the press, while the picture stays, as nothing repaints it.
    LevelList& list = openList(Mode::Park, 5, 5);
    StoredSettings::SetInt(SavedKeys::SavedQuest2, 3);
    press(list, 3);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 3);
    EXPECT_EQ(pictures()[3], "lock");
}

TEST_F(LevelListTest, TheKittenListHidesItsHintEvenForALockedLevel) {
    LevelList& list = openList(Mode::Kitten, 5, 5);
    ASSERT_TRUE(active("lvlBoarding"));
    // Level 2 is locked at progress 0, so the hint has to go whether or not the level starts.
    press(list, 2);
    EXPECT_FALSE(active("lvlBoarding"));
    EXPECT_TRUE(logged("Level locked"));
}

TEST_F(LevelListTest, AButtonWithoutAnImageStopsThePaintingThere) {
    // Progress 4 opens all three levels, so only the missing Image can keep icon2 off the last
    // button.
    StoredSettings::SetInt(SavedKeys::SavedQuest, 4);
    build([&] {
        auto& list = GameObject::create("list").AddComponent<CLManager>();
        GameObject& container = GameObject::create("container");
        GameObject::create("level0", &container).AddComponent<Image>().sprite = own;
        GameObject::create("level1", &container);
        GameObject::create("level2", &container).AddComponent<Image>().sprite = own;
        list.container = &container;
        list.levelIcons = {sprite("icon0"), sprite("icon1"), sprite("icon2")};
    });
    step();
    // Button 0 was painted before the stop and keeps its icon, "-" marks the child without an
    // Image, and button 2 was never reached. The single error line names Start, where the painting
    // runs.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"icon0", "-", "own"}));
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"CLManager on \"list\": Start: empty reference to Image"}));
}

}  // namespace
