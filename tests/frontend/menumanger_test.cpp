/*
 * Runs the main menu in a registered scene and checks its start, privacy choice, first-run hints,
 * exit, reset, consent form and button events. What the menu shows is decided from stored settings
 * when it opens, so tests store values first and call openMenu afterwards. Some tests call the
 * menu directly, others go through a button binding that finds the method by name. The menu
 * publishes itself in a static reference, which changes when the scene is reloaded. Ad requests
 * appear as error lines, since no ad facade is present.
 */
#include <string>
#include <vector>

#include "ads/ManageConsent.h"
#include "frontend/FrontendWorld.h"
#include "frontend/menumanger.h"
#include "level/SavedKeys.h"
#include "platform/services/Analytics.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/services/ConsentService.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Text.h"

using namespace wl;

namespace {

class MenuTest : public test::FrontendWorld {
protected:
    // Loading is left to openMenu, so a test can still write settings after this. Tests with
    // several rows call it again to drop the state of the row before.
    void SetUp() override {
        FrontendWorld::SetUp();
        // The panels as the scene builds them: hints showing, overlays hidden.
        SceneManager::registerScene("MainMenu", [] {
            GameObject& canvas = GameObject::create("Canvas");
            canvas.AddComponent<Canvas>();
            auto& menu = GameObject::create("menu", &canvas).AddComponent<menumanger>();
            menu.ScoreTxt = &GameObject::create("ScoreTxt", &canvas).AddComponent<Text>();
            menu.privacyPanel = &panel("privacyPanel", false, &canvas);
            menu.loadingPanel = &panel("loadingPanel", false, &canvas);
            menu.playonboarding = &panel("playonboarding", true, &canvas);
            menu.playonShopBoarding = &panel("playonShopBoarding", true, &canvas);
        });
    }

    // The scene load creates the menu and the frame lets it start. The result is valid until the
    // scene is loaded again, which destroys that menu.
    menumanger& openMenu() {
        SceneManager::loadNow("MainMenu");
        step();
        return *menumanger::inst;
    }

    // Presses a menu button bound to the menu's `method`, as the scene's buttons are.
    static bool press(const std::string& method, const std::string& stringArgument = "") {
        // Each press makes a new button under the canvas. The binding names its target object,
        // component and method as text, so renaming a menu method breaks it at run time and not at
        // compile time.
        GameObject& object = GameObject::create(method + " button", GameObject::Find("Canvas"));
        ButtonBinding binding;
        binding.target = GameObject::Find("menu");
        binding.component = "menumanger";
        binding.method = method;
        // With no argument given the binding keeps its default, so a method without parameters can
        // be pressed as well.
        if (!stringArgument.empty()) {
            binding.argument = "string";
            binding.stringArgument = stringArgument;
        }
        object.AddComponent<Button>().onClick.push_back(binding);
        return object.GetComponent<Button>()->press();
    }

    // Looks the label up on every call, so it also reads the new label after a reload.
    static std::string balance() { return GameObject::Find("ScoreTxt")->GetComponent<Text>()->text; }
};

TEST_F(MenuTest, StartArmsTheAppOpenStepShowsTheBannerAndTheBalance) {
    StoredSettings::SetInt(SavedKeys::TotalScore, 1250);
    // A level may leave the clock stopped, and the menu must start it again, or its timed hints
    // would never appear.
    Time::setTimeScale(0);
    menumanger& menu = openMenu();
    EXPECT_EQ(menumanger::inst.get(), &menu);
    EXPECT_EQ(balance(), "1250");
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::appOPEN), 10);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{noFacade("menumanger", "menu", "ShowTopBanner")}));
}

TEST_F(MenuTest, ThePrivacyDecisionPicksThePanel) {
    struct Row {
        int stored;
        bool privacyPanel, loadingPanel;
    };
    // Any other value leaves both as the scene built them.
    const std::vector<Row> rows = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        SetUp();
        StoredSettings::SetInt(SavedKeys::PrivacyPolicy, row.stored);
        openMenu();
        EXPECT_EQ(active("privacyPanel"), row.privacyPanel);
        EXPECT_EQ(active("loadingPanel"), row.loadingPanel);
    }
}

TEST_F(MenuTest, AcceptingThePrivacyPolicyIsStoredAndOpensTheLoadingOverlay) {
    menumanger& menu = openMenu();
    ASSERT_TRUE(active("privacyPanel"));
    // No frame is stepped afterwards: the stored value and both panels have to change within the
    // call itself.
    menu.AcceptPrivacy();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::PrivacyPolicy), 1);
    EXPECT_FALSE(active("privacyPanel"));
    EXPECT_TRUE(active("loadingPanel"));
}

TEST_F(MenuTest, TheFirstRunHintsFollowTheTutorialFlag) {
    struct Row {
        int tutorial;
        bool hintShown;
    };
    for (const Row& row : std::vector<Row>{{0, true}, {1, false}}) {
        SCOPED_TRACE(row.tutorial);
        SetUp();
        StoredSettings::SetInt(SavedKeys::Tutorial, row.tutorial);
        menumanger& menu = openMenu();
        // Set to the opposite of the expected result, so the check after the delay sees a real
        // change in both rows, a hint appearing or one disappearing.
        GameObject::Find("playonShopBoarding")->SetActive(!row.hintShown);
        menu.PlayBtn();
        EXPECT_FALSE(active("playonboarding"));
        // The hint follows 0.1 seconds after PlayBtn. At 0.08 seconds the opposite state set above
        // must still hold, and at 0.13 it must have changed.
        runFor(0.08f);
        EXPECT_EQ(active("playonShopBoarding"), !row.hintShown);
        runFor(0.05f);
        EXPECT_EQ(active("playonShopBoarding"), row.hintShown);

        // PlayBtn has already hidden this hint. The coroutine waits 1.5 seconds and brings it back
        // only while the tutorial flag is 0; the checks fall at 1.45 and 1.55 seconds.
        menu.StartCoroutine(menu.Waiton());
        runFor(1.45f);
        EXPECT_FALSE(active("playonboarding"));
        runFor(0.1f);
        EXPECT_EQ(active("playonboarding"), row.hintShown);
    }
}

TEST_F(MenuTest, TheExitPanelAsksForAnInterstitialAndTheConfirmationQuits) {
    menumanger& menu = openMenu();
    // Drops the banner line logged when the menu opened, so the list below holds the interstitial
    // request alone.
    clearLog();
    menu.ExittPanl();
    EXPECT_EQ(errorLines(), (std::vector<std::string>{noFacade("menumanger", "menu", "ShowInterstitial")}));
    menu.NoExit();
    EXPECT_FALSE(Application::quitRequested());
    menu.ExitApp();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuTest, TheResetBringsTheMenuBackAsOnAFreshInstall) {
    StoredSettings::SetInt(SavedKeys::PrivacyPolicy, 1);
    StoredSettings::SetInt(SavedKeys::TotalScore, 900);
    StoredSettings::SetInt(SavedKeys::SavedQuest1, 3);
    StoredSettings::SetInt(SavedKeys::Tutorial, 1);
    menumanger& before = openMenu();
    ASSERT_EQ(balance(), "900");
    // The reset has two stages, deletion within the call and a reload later, so the old menu is
    // still the current one in the checks that follow.
    before.Reset1();
    // Deleted at once; the reload comes at the end of the frame.
    EXPECT_FALSE(StoredSettings::HasKey(SavedKeys::TotalScore));
    EXPECT_EQ(menumanger::inst.get(), &before);
    // Gives the reload a frame to happen and the new menu a frame to start. The reference named
    // before must not be used from here on.
    step(2);
    EXPECT_NE(menumanger::inst.get(), nullptr);
    EXPECT_EQ(balance(), "0");
    EXPECT_TRUE(active("privacyPanel"));
    EXPECT_FALSE(active("loadingPanel"));
    // Not left over from the first opening: the new menu writes it again when it starts, after the
    // reset has cleared the store.
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::appOPEN), 10);
    // Asks for the key and not its value, because a missing number reads as 0 and would look the
    // same as a stored 0.
    for (const char* key : {SavedKeys::PrivacyPolicy, SavedKeys::TotalScore, SavedKeys::SavedQuest1, SavedKeys::Tutorial})
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
}

TEST_F(MenuTest, TheConsentButtonReopensTheFormWithoutLeavingTheMenu) {
    // An immediate answer that requires consent, set before the consent component exists, so its
    // first request already gets this outcome.
    ConsentSimulator::setResponseSeconds(0);
    ConsentSimulator::setOutcome(ConsentOutcome::Required);
    openMenu();
    press("ShowManageConsent");  // no consent component in this process
    EXPECT_TRUE(loggedError("empty reference to ManageConsent"));

    build([] { GameObject::create("consent").AddComponent<ManageConsent>(); });
    press("ShowManageConsent");
    runFor(0.5f);
    // Exactly one form for the start of the component and the press together, so a second one
    // opened on top would be noticed.
    EXPECT_EQ(ConsentSimulator::formsShown(), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(MenuTest, AButtonPressEventIsRecordedWithTheButtonName) {
    openMenu();
    ASSERT_TRUE(press("SendActionButtonPressedEvent", "Play"));
    // Compares the full list of events, so opening the menu must not have recorded one of its own.
    // The button name travels as the string argument of the binding.
    EXPECT_EQ(Analytics::events(),
              (std::vector<AnalyticsEvent>{{"Action Button Pressed", {{"buttonName", "Play"}}}}));
}

}  // namespace
