/*
 * Checks the loading screen: its banner request, the timed change to the level scene and the bar
 * that fills meanwhile. Scenes are registered as builder functions and loaded by name, so a test
 * can run the real scene change. No ad facade exists in this world, so a banner request shows up
 * as an error line, and comparing the whole list also proves that it was made once.
 */
#include <string>
#include <vector>

#include "frontend/FrontendWorld.h"
#include "frontend/loadingscene.h"
#include "frontend/loadingstartad.h"
#include "platform/ui/Image.h"

using namespace wl;

namespace {

class LoadingSceneTest : public test::FrontendWorld {
protected:
    // The base set-up comes first and the level scene is registered on top of it. The bar test
    // calls this again for each row to start afresh.
    void SetUp() override {
        FrontendWorld::SetUp();
        SceneManager::registerScene("MainScene", [] { GameObject::create("GameManager"); });
    }

    // The loading screen with its bar at `fill`, loading `levelName`.
    Image& loadingScreen(float fill, const std::string& levelName = "MainScene") {
        // The builder runs inside loadNow and fills this pointer through a reference to the local
        // variable, so the scene must not be loaded again after this method returns.
        Image* bar = nullptr;
        SceneManager::registerScene("Loading", [&bar, fill, levelName] {
            bar = &GameObject::create("Slider").AddComponent<Image>();
            bar->setFillAmount(fill);
            auto& screen = GameObject::create("loading").AddComponent<loadingscene>();
            screen.levelName = levelName;
            screen.Slider = bar;
        });
        SceneManager::loadNow("Loading");
        return *bar;
    }
};

TEST_F(LoadingSceneTest, AsksForTheBannerThenLoadsTheLevelSceneAfterThreeSeconds) {
    loadingScreen(0);
    step();
    EXPECT_EQ(errorLines(), (std::vector<std::string>{noFacade("loadingscene", "loading", "ShowTopBanner")}));
    // With the step above this stays just under three seconds, so the level must not have been
    // loaded yet.
    runFor(2.95f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    runFor(0.15f);  // the start of the load, then the few frames it takes
    EXPECT_EQ(SceneManager::activeSceneName(), "MainScene");
    EXPECT_NE(GameObject::Find("GameManager"), nullptr);
}

TEST_F(LoadingSceneTest, TheBarFillsByFramesAndStopsAtExactlyOne) {
    struct Row {
        float start;
        int framesNotYetFull;
        int framesFull;
    };
    // 0.004 a frame: 250 frames from empty, 125 from half.
    const std::vector<Row> rows = {{0, 245, 255}, {0.5f, 120, 130}, {1, 0, 1}};
    // Each row leaves a margin of about five frames around the computed count, because repeated
    // float additions need not reach 1 on the exact frame.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        SetUp();
        Image& bar = loadingScreen(row.start, "Enter Scene Name");  // stays on the loading screen
        // A bar that starts full has no frame below 1, so that row skips this check.
        if (row.framesNotYetFull > 0) {
            step(row.framesNotYetFull);
            EXPECT_LT(bar.fillAmount(), 1.0f);
        }
        step(row.framesFull - row.framesNotYetFull);
        EXPECT_EQ(bar.fillAmount(), 1.0f);
        // Thirty more frames would add 0.12, so an exact 1 shows that the value is held there.
        step(30);
        EXPECT_EQ(bar.fillAmount(), 1.0f);
    }
}

TEST_F(LoadingSceneTest, AnUnsetLevelNameNeverLeavesTheLoadingScreen) {
    Image& bar = loadingScreen(0, "Enter Scene Name");
    // Twice the three-second wait, so the load has been tried and refused. The bar fills all the
    // same, as it does not depend on the load.
    runFor(6);
    EXPECT_EQ(SceneManager::activeSceneName(), "Loading");
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_TRUE(loggedError("Scene 'Enter Scene Name' couldn't be loaded: it is not a known scene"));
}

TEST_F(LoadingSceneTest, TheBannerComponentAsksOnceAndTheSceneGoesOn) {
    build([] { GameObject::create("banner").AddComponent<loadingstartad>(); });
    step(10);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{noFacade("loadingstartad", "banner", "ShowTopBanner")}));
}

}  // namespace
