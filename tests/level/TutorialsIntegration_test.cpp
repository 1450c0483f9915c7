// The first run in the level scene: the level controller hands the scene to the tutorial pages
// instead of a quest, and the last OK (or a skip) reloads the scene, which then starts the quest.
#include <string>
#include <vector>

#include "level/LevelWorld.h"
#include "level/Tutorials.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/media/Renderer.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::test;

namespace {

constexpr int kPages = 3;

// Runs the tutorial inside the full level scene. The author hook adds the tutorial whenever the
// scene is built, so the reloaded scene has one too, and the members then refer to the new pages
// and buttons.
class TutorialInLevelTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // Zero means the tutorial is still pending; with 1 stored the controller would go straight
        // to the quest.
        StoredSettings::SetInt(SavedKeys::Tutorial, 0);
        author = [this](QuestManager&) { addTutorial(); };
    }

    // The pages, each with an OK and a skip button, on a canvas of their own.
    void addTutorial() {
        Tutorials& tutorials = gameManager->AddComponent<Tutorials>();
        GameObject& canvas = GameObject::create("TutorialCanvas");
        canvas.AddComponent<Canvas>().sortingOrder = 2;
        GameObject& panel = GameObject::create("tutorialPanel", &canvas);
        // The panel and its pages start hidden, so a page found active was shown by the tutorial.
        panel.SetActive(false);
        tutorials.tutorialPanel = &panel.AddComponent<Image>();
        // The scene can be built several times in one test. Without the clearing, index 0 would
        // still be a page of the earlier scene.
        pages.clear();
        okButtons.clear();
        skipButtons.clear();
        for (int i = 0; i < kPages; ++i) {
            GameObject& page = GameObject::create("page" + std::to_string(i), &panel);
            page.SetActive(false);
            okButtons.push_back(&buttonOn(page, "Ok", "tutorialOk"));
            skipButtons.push_back(&buttonOn(page, "Skip", "tutorialskip"));
            pages.push_back(&page);
        }
        playerArrow = &GameObject::create("PlayerArrow").AddComponent<MeshRenderer>();
        tutorials.PlayerArrow = playerArrow;
    }

    // Binds the button by component and method name, as authored scenes do. The target is the
    // level controller's object, which must already carry the Tutorials component under that name
    // for the press to reach it.
    Button& buttonOn(GameObject& page, const std::string& name, const std::string& method) {
        Button& button = GameObject::create(name, &page).AddComponent<Button>();
        ButtonBinding binding;
        binding.target = gameManager;
        binding.component = "Tutorials";
        binding.method = method;
        button.onClick.push_back(binding);
        return button;
    }

    std::vector<bool> pagesShown() const {
        std::vector<bool> shown;
        for (const Ref<GameObject>& page : pages) shown.push_back(page->activeSelf());
        return shown;
    }

    // The press's scene load takes effect at the end of the frame; the reloaded scene starts in the next.
    void reloadAfterPress(Button& button) {
        // Keeps its own reference to the old scene's object, since the member moves on to the new
        // one at the reload. A reference tests false once its object is destroyed, which is how
        // the reload is seen.
        const Ref<GameObject> tutorialLevel = gameManager;
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(button.press());
        EXPECT_TRUE(tutorialLevel) << "the scene stays until the frame ends";
        step();
        EXPECT_FALSE(tutorialLevel) << "the level scene was loaded again";
        EXPECT_EQ(SceneManager::activeSceneName(), "MainScene");
        step();
    }

    std::vector<Ref<GameObject>> pages;
    std::vector<Ref<Button>> okButtons, skipButtons;
    Ref<MeshRenderer> playerArrow;
};

TEST_F(TutorialInLevelTest, APendingTutorialShowsTheFirstPageAndSetsNoQuestUp) {
    startLevel(0, 2);
    EXPECT_TRUE(controller().tutorial);
    EXPECT_FALSE(controller().startQuest);
    EXPECT_EQ(pagesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(playerArrow->enabled());
    // The line logs the progress before the page is shown, so it proves that the controller itself
    // made the first tutorialOk call.
    EXPECT_TRUE(logged("0prog"));
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Tutorial), 1) << "never offered again, even if the app closes now";
    EXPECT_FALSE(logged("2 in")) << "quest 2 was not placed";
    // Longer than the 3 seconds after which the test below finds the quest's statement on screen,
    // so a quest started by mistake would show here.
    runFor(3.5f);
    EXPECT_FALSE(on(infoBox)) << "no opening and no statement";
    EXPECT_FALSE(controller().startQuest);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(TutorialInLevelTest, TheOkAfterTheLastPageReloadsTheSceneWhichStartsTheStoredQuest) {
    startLevel(0, 2);
    // Presses OK on every page but the last: with three pages, on pages 0 and 1. The last page's
    // OK is the one that reloads.
    for (int page = 0; page < kPages - 1; ++page) {
        ASSERT_TRUE(okButtons[static_cast<std::size_t>(page)]->press());
        step();
    }
    EXPECT_EQ(pagesShown(), (std::vector<bool>{false, false, true}));
    reloadAfterPress(*okButtons.back());

    EXPECT_FALSE(controller().tutorial);
    EXPECT_TRUE(controller().startQuest);
    EXPECT_EQ(controller().questId, 2);
    // These are the pages of the reloaded scene. They stay hidden because the flag stored on the
    // first page now sends the controller to the quest.
    EXPECT_EQ(pagesShown(), (std::vector<bool>{false, false, false}));
    runFor(3);
    EXPECT_TRUE(on(infoBox));
    EXPECT_EQ(textOf(infoBox), "Statement 2");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(TutorialInLevelTest, ASkipOnAnyPageReloadsTheSceneWhichStartsTheStoredQuest) {
    for (int page = 0; page < kPages; ++page) {
        SCOPED_TRACE("skipped on page " + std::to_string(page));
        // The round before left the flag at 1, so it is set back; otherwise the next level would
        // start its quest and show no pages.
        StoredSettings::SetInt(SavedKeys::Tutorial, 0);
        startLevel(1, 1);
        // No frames are needed between the presses, because each OK shows the next page at once
        // and its button can be pressed straight away.
        for (int shown = 0; shown < page; ++shown) ASSERT_TRUE(okButtons[static_cast<std::size_t>(shown)]->press());
        reloadAfterPress(*skipButtons[static_cast<std::size_t>(page)]);
        // startLevel(1, 1) stores quest 6, against quest 2 for the (0, 2) used above, so the
        // reload is also shown to keep a quest of another level.
        EXPECT_EQ(controller().questId, 6);
        EXPECT_TRUE(controller().startQuest);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Tutorial), 1);
        EXPECT_TRUE(errorLines().empty());
    }
}

}  // namespace
