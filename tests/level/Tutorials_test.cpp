// The first-run tutorial: its pages over the level scene, the flag that keeps it from coming
// back, and the object shown only while it is pending.
#include "level/Tutorials.h"

#include "level/ScriptWorld.h"
#include "level/tutorialmode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

// Describes a button's call by names: pressing it runs the given method of the Tutorials component
// on the target object.
ButtonBinding callOn(GameObject& target, const std::string& method) {
    ButtonBinding binding;
    binding.target = &target;
    binding.component = "Tutorials";
    binding.method = method;
    return binding;
}

// Holds the tutorial without a running level controller: the tests call tutorialOk themselves
// where the controller would, then press the page buttons. The level scene is replaced by a single
// marker object, so a reload is recognised by finding that marker.
class TutorialsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The reloaded level scene: a marker to see that it came.
        SceneManager::registerScene("MainScene", [] { GameObject::create("reloaded level"); });
    }
    void TearDown() override {
        // The registration is static and would outlast the test, so it is taken back before the
        // world is torn down.
        SceneManager::unregisterScene("MainScene");
        WorldTest::TearDown();
    }

    // The level controller's object with the tutorial, and a panel of `pageCount` hidden pages,
    // each with an OK and a skip button bound to it, on the level's canvas.
    void buildTutorial(int pageCount) {
        build([&] {
            GameObject& manager = object("GameManager");
            tutorials = &manager.AddComponent<Tutorials>();
            GameObject& canvas = object("canvas");
            canvas.AddComponent<Canvas>();
            panel = &object("tutorialPanel", &canvas, false);
            tutorials->tutorialPanel = &panel->AddComponent<Image>();
            for (int i = 0; i < pageCount; ++i) {
                // The pages are handed over only as children of the panel, so their order there is
                // the order in which they are shown.
                GameObject& page = object("page" + std::to_string(i), panel, false);
                GameObject& ok = object("ok", &page);
                ok.AddComponent<Button>().onClick.push_back(callOn(manager, "tutorialOk"));
                GameObject& skip = object("skip", &page);
                skip.AddComponent<Button>().onClick.push_back(callOn(manager, "tutorialskip"));
                pages.push_back(&page);
            }
            arrowRenderer = &object("PlayerArrow").AddComponent<MeshRenderer>();
            tutorials->PlayerArrow = arrowRenderer;
        });
    }

    std::vector<bool> pagesShown() const {
        std::vector<bool> shown;
        for (GameObject* page : pages) shown.push_back(page->activeSelf());
        return shown;
    }
    // Goes through the real button, so the result is false when the page is hidden. The page must
    // exist and the name must be "ok" or "skip", as nothing is checked on the way.
    bool press(int page, const std::string& button) {
        return pages[page]->transform().Find(button)->gameObject().GetComponent<Button>()->press();
    }
    bool levelReloaded() const { return GameObject::Find("reloaded level") != nullptr; }

    Tutorials* tutorials = nullptr;
    GameObject* panel = nullptr;
    std::vector<GameObject*> pages;
    MeshRenderer* arrowRenderer = nullptr;
};

// The first call works on progress 0: it logs "0prog", shows page 0, stores the flag and moves
// progress to 1. Progress is thus the index of the page the next call will show.
TEST_F(TutorialsTest, TheControllersCallShowsTheFirstPageAndStoresTheTutorialAsEntered) {
    buildTutorial(3);
    tutorials->tutorialOk();
    EXPECT_EQ(StoredSettings::GetInt("Tutorial"), 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(pagesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(arrowRenderer->enabled());
    EXPECT_EQ(tutorials->progress, 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"0prog"}));
}

TEST_F(TutorialsTest, EachOkShowsTheNextPageAndTheOkAfterTheLastReloadsTheLevel) {
    buildTutorial(3);
    tutorials->tutorialOk();
    ASSERT_TRUE(press(0, "ok"));
    EXPECT_EQ(pagesShown(), (std::vector<bool>{false, true, false}));
    ASSERT_TRUE(press(1, "ok"));
    EXPECT_EQ(pagesShown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(press(1, "ok")) << "a hidden page's button cannot be pressed";
    // Gives a wrongly requested load a frame end to take effect before the check that none came.
    step();
    EXPECT_FALSE(levelReloaded());

    ASSERT_TRUE(press(2, "ok"));  // the fourth call for three pages
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(arrowRenderer->enabled());
    // The fourth call finds progress 3 equal to the page count, logs it and ends the tutorial
    // without counting further.
    EXPECT_EQ(tutorials->progress, 3);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"0prog", "1prog", "2prog", "3prog"}));
    // The scene load waits for the end of the frame, so the panel and arrow had to be checked
    // before this step, while their objects still existed.
    step();
    EXPECT_TRUE(levelReloaded());
    EXPECT_EQ(SceneManager::activeSceneName(), "MainScene");
}

class TutorialSkipTest : public TutorialsTest, public testing::WithParamInterface<int> {};

TEST_P(TutorialSkipTest, SkipOnAnyPageReloadsTheLevelAtTheEndOfThatFrame) {
    int page = GetParam();
    buildTutorial(3);
    // Page n is on screen after n + 1 calls: skipping on page 2 takes the calls for pages 0, 1 and
    // 2.
    for (int call = 0; call <= page; ++call) tutorials->tutorialOk();
    StoredSettings::DeleteKey("Tutorial");  // skip stores it too
    ASSERT_TRUE(press(page, "skip"));
    EXPECT_EQ(StoredSettings::GetInt("Tutorial"), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(arrowRenderer->enabled());
    // The press only asks for the load; the old level remains until the step below ends the frame.
    EXPECT_FALSE(levelReloaded());
    step();
    EXPECT_TRUE(levelReloaded());
}

INSTANTIATE_TEST_SUITE_P(EveryPage, TutorialSkipTest, testing::Values(0, 1, 2));

// With no pages, progress 0 already equals the page count, so the very first call takes the ending
// path instead of showing page 0.
TEST_F(TutorialsTest, APanelWithoutPagesReloadsTheLevelOnTheFirstCall) {
    buildTutorial(0);
    tutorials->tutorialOk();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(arrowRenderer->enabled());
    step();
    EXPECT_TRUE(levelReloaded());
}

TEST_F(TutorialsTest, AnAuthoredProgressBeyondThePagesEndsTheTutorialAtOnce) {
    buildTutorial(3);
    // Progress 5 lies past the three pages and never equals their count, so the end must be
    // recognised by "at least", not by equality, or a page that does not exist would be looked up.
    tutorials->progress = 5;
    tutorials->tutorialOk();
    EXPECT_EQ(pagesShown(), (std::vector<bool>{false, false, false}));
    step();
    EXPECT_TRUE(levelReloaded());
}

// The flag is stored on page 0: a relaunch after closing the app on page 2 finds the tutorial done.
TEST_F(TutorialsTest, ARelaunchInTheMiddleOfThePagesDoesNotOfferThemAgain) {
    buildTutorial(3);
    // Three calls bring up page 2, the last one, without ending the tutorial, so the flag can only
    // come from showing the pages.
    for (int call = 0; call < 3; ++call) tutorials->tutorialOk();
    ProcessState::resetAll();  // the app is closed and started again; the store stays
    GameObject* hint = nullptr;
    // Builds a fresh world whose tutorialmode has nothing but the store to go by. The hint starts
    // active, so finding it hidden means the flag was read.
    build([&] {
        hint = &object("tutorial hint");
        object("menu").AddComponent<tutorialmode>().tutorial = hint;
    });
    step();
    EXPECT_FALSE(hint->activeSelf());
}

// One state of the stored flag and of the authored object. In four of the five rows the object
// starts in the opposite state to the one expected, so doing nothing would fail them.
struct PendingCase {
    const char* name;
    bool stored;  // false: a fresh install, nothing stored
    int tutorial;
    bool authoredActive;
    bool shown;
};

class TutorialPendingTest : public WorldTest, public testing::WithParamInterface<PendingCase> {};

TEST_P(TutorialPendingTest, TheTutorialObjectIsShownExactlyWhileTheTutorialIsPending) {
    const PendingCase& c = GetParam();
    // A fresh install writes nothing at all, so that row tests the missing key rather than a
    // stored zero.
    if (c.stored) StoredSettings::SetInt("Tutorial", c.tutorial);
    GameObject* hint = nullptr;
    build([&] {
        hint = &object("tutorial", nullptr, c.authoredActive);
        object("menu").AddComponent<tutorialmode>().tutorial = hint;
    });
    step();
    EXPECT_EQ(hint->activeSelf(), c.shown);
}

// Only a missing flag or 0 counts as pending. The value 2 hides the object just as 1 does, so the
// check is against zero and not for the value 1.
INSTANTIATE_TEST_SUITE_P(StoredFlags, TutorialPendingTest,
                         testing::Values(PendingCase{"FreshInstall", false, 0, false, true},
                                         PendingCase{"StoredZero", true, 0, false, true},
                                         PendingCase{"Entered", true, 1, true, false},
                                         PendingCase{"EnteredAndHidden", true, 1, false, false},
                                         PendingCase{"OtherValue", true, 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
