// The main menu's loading bar: a frame-counted fill, then the first-run play hint.
#include "level/menuloading.h"

#include "frontend/menumanger.h"
#include "level/ScriptWorld.h"
#include "platform/store/StoredSettings.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

// A test chooses the "Tutorial" setting and calls buildBar before it runs any frame. The script
// sits on the overlay and fills the image below it.
class MenuLoadingTest : public WorldTest {
protected:
    // The fill is set before the first frame because the script counts on from whatever value the
    // image holds.
    void buildBar(float authoredFill) {
        build([&] {
            overlay = &object("loadingPanel");
            bar = &object("fil", overlay).AddComponent<Image>();
            bar->setFillAmount(authoredFill);
            overlay->AddComponent<menuloading>().fil = bar;
        });
    }
    // Frames until the overlay hides itself, at most `limit`.
    int framesUntilHidden(int limit, float frameSeconds = kFrame) {
        // The frame in which the overlay hides is counted too. If it never hides, the loop ends at
        // the limit, so the test fails on its upper bound instead of hanging.
        int frames = 0;
        while (overlay->activeSelf() && frames < limit) {
            Engine::frame(frameSeconds);
            ++frames;
        }
        return frames;
    }

    GameObject* overlay = nullptr;
    Image* bar = nullptr;
};

TEST_F(MenuLoadingTest, TheBarRisesOneHundredthPerFrameAndTheOverlayHidesWhenItIsFull) {
    // With "Tutorial" at 1 this is not a first run, so the full bar needs no menu and the log can
    // stay empty.
    StoredSettings::SetInt("Tutorial", 1);
    buildBar(0);
    step(40);
    EXPECT_NEAR(bar->fillAmount(), 0.40f, 1e-4f);
    EXPECT_TRUE(overlay->activeSelf());
    int frames = 40 + framesUntilHidden(200);
    // From 0 the bar needs 100 steps of 0.01. One frame either way is allowed because the repeated
    // float additions may fall just short of 1 or reach it early.
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 101);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MenuLoadingTest, TheBarCountsFramesNotSeconds) {
    StoredSettings::SetInt("Tutorial", 1);
    buildBar(0);
    for (int i = 0; i < 50; ++i) Engine::frame(0.1f);  // five seconds of a slow device
    // Fifty frames give 50 x 0.01 = 0.5, although 5 s have passed.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
    EXPECT_TRUE(overlay->activeSelf());
}

// The expected count is (1 - authoredFill) / 0.01: a half-full bar takes 50 frames, give or take
// one. At 0.995 a single step already passes 1, and a bar that starts full still needs one frame
// to hide.
struct StartCase {
    const char* name;
    float authoredFill;
    int minFrames, maxFrames;
};

class MenuLoadingStartTest : public MenuLoadingTest, public testing::WithParamInterface<StartCase> {};

TEST_P(MenuLoadingStartTest, TheBarRunsFromItsAuthoredStartValue) {
    const StartCase& c = GetParam();
    StoredSettings::SetInt("Tutorial", 1);
    buildBar(c.authoredFill);
    int frames = framesUntilHidden(200);
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
}

INSTANTIATE_TEST_SUITE_P(AuthoredFills, MenuLoadingStartTest,
                         testing::Values(StartCase{"AlreadyFull", 1.0f, 1, 1}, StartCase{"Half", 0.5f, 49, 51},
                                         StartCase{"AlmostFull", 0.995f, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a first run the full bar hands over to the menu's play hint, through the menu's instance.
TEST_F(MenuLoadingTest, OnAFirstRunAFullBarNeedsTheMainMenuForThePlayHint) {
    buildBar(1);
    step();
    // The overlay is hidden even though the hand-over fails, so a missing menu does not leave it
    // on the screen.
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(loggedError("menuloading on \"loadingPanel\": Update: empty reference to menumanger"));
}

TEST_F(MenuLoadingTest, OnAFirstRunAFullBarShowsTheMenusPlayHint) {
    GameObject* hint = nullptr;
    menumanger* menu = nullptr;
    build([&] {
        GameObject& menuObject = object("menu");
        menu = &menuObject.AddComponent<menumanger>();
        menu->setEnabled(false);  // its own start-up is not under test here
        // The hint is created inactive, so only the hand-over can have shown it.
        hint = &object("playonboarding", &menuObject, false);
        menu->playonboarding = hint;
        menu->ScoreTxt = &object("ScoreTxt", &menuObject).AddComponent<Text>();
    });
    // The instance is set by hand because the menu is disabled here, and it must be there before
    // the bar becomes full.
    menumanger::inst = menu;
    buildBar(0.5f);
    framesUntilHidden(200);
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
