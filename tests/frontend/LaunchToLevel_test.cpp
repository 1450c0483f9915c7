// The road of a run of the app on small scenes of its own: the start scene, consent, the main
// menu, a mode and a level, the loading screen and the level scene, loaded by name.
#include <string>
#include <vector>

#include "ads/AppOpen.h"
#include "ads/ManageConsent.h"
#include "frontend/FrontendWorld.h"
#include "frontend/SceneLoader.h"
#include "frontend/kittymode.h"
#include "frontend/loadingscene.h"
#include "frontend/menumanger.h"
#include "frontend/modeon.h"
#include "level/SavedKeys.h"
#include "platform/services/AppOpenAd.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/core/ProcessState.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Text.h"

using namespace wl;

namespace {

// The bindings go into onClick in the order given, so a caller's list also fixes their order
// there.
Button& button(const std::string& name, GameObject& parent, std::vector<ButtonBinding> bindings) {
    Button& b = GameObject::create(name, &parent).AddComponent<Button>();
    for (ButtonBinding& binding : bindings) b.onClick.push_back(binding);
    return b;
}

GameObject& canvas() {
    GameObject& object = GameObject::create("Canvas");
    object.AddComponent<Canvas>();
    return object;
}

// The scenes are static builders registered under the names that the components load, so a test
// moves from one to the next by pressing buttons and letting time run. Each builder makes new
// objects; what a later scene needs from an earlier one, such as the chosen level or the accepted
// policy, is read back from StoredSettings.
class LaunchToLevelTest : public test::FrontendWorld {
protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        registerScenes();
    }

    // Run by SetUp and again by relaunch after its reset. The names must match the ones the
    // components ask for: buildLoading, for example, sets levelName to "MainScene".
    static void registerScenes() {
        SceneManager::registerScene("Splash", buildSplash);
        SceneManager::registerScene("MainMenu", buildMainMenu);
        SceneManager::registerScene("Loading", buildLoading);
        SceneManager::registerScene("MainScene", [] { GameObject::create("GameManager"); });
    }

    static void buildSplash() {
        GameObject& consent = GameObject::create("consent");
        consent.AddComponent<ManageConsent>();
        // As a child of the consent object, the advert component shares its lifetime across the
        // change to MainMenu. The end of the long test depends on that.
        AppOpen& appOpen = GameObject::create("appOpen", &consent).AddComponent<AppOpen>();
        appOpen.adUnitId = "unit-open";
        GameObject::create("splash").AddComponent<SceneLoader>().callAd = &appOpen;
    }

    static void buildMainMenu() {
        GameObject& ui = canvas();
        GameObject& menuObject = GameObject::create("menu", &ui);
        auto& menu = menuObject.AddComponent<menumanger>();
        menu.ScoreTxt = &GameObject::create("ScoreTxt", &ui).AddComponent<Text>();
        GameObject& privacy = panel("privacyPanel", false, &ui);
        // The binding names its component and method by strings, so a renamed method still
        // compiles here and shows up only when the button is pressed.
        button("accept", privacy, {ButtonBinding::call(menuObject, "menumanger", "AcceptPrivacy")});
        menu.privacyPanel = &privacy;
        menu.loadingPanel = &panel("loadingPanel", false, &ui);
        menu.playonboarding = &panel("playonboarding", false, &ui);
        menu.playonShopBoarding = &panel("playonShopBoarding", false, &ui);

        GameObject& modesObject = GameObject::create("modes", &ui);
        auto& modes = modesObject.AddComponent<modeon>();
        GameObject& home = panel("home", true, &ui);
        GameObject& lists = panel("m", false, &ui);
        GameObject& kittenPanel = panel("kitymode", false, &lists);
        modes.menu = &home;
        modes.m = &lists;
        modes.kitymode = &kittenPanel;
        modes.ownermode = &panel("ownermode", false, &lists);
        modes.parkmode = &panel("parkmode", false, &lists);
        modes.LevelONboarding = &panel("LevelONboarding", false, &ui);
        modes.modeselection = &panel("modeselection", false, &ui);
        modes.modeSelection2 = &panel("modeSelection2", false, &ui);
        // One press makes four calls: modeselc(0), then three activations. The kitten panel lies
        // inside the lists object, so both have to be switched on for it to show. The home panel,
        // which holds this button, goes off last.
        button("kittenMode", home,
               {ButtonBinding::call(modesObject, "modeon", "modeselc", 0), ButtonBinding::activation(lists, true),
                ButtonBinding::activation(kittenPanel, true), ButtonBinding::activation(home, false)});

        GameObject& listObject = GameObject::create("kittenList", &kittenPanel);
        auto& list = listObject.AddComponent<kittymode>();
        list.lvlBoarding = &panel("lvlBoarding", true, &kittenPanel);
        GameObject& container = GameObject::create("container", &kittenPanel);
        // The index i is both the argument of setLevel and the position of the icon, so button
        // "level1" asks for level 1 and is paired with "icon1".
        for (int i = 0; i < 5; ++i) {
            Button& level = button("level" + std::to_string(i), container,
                                   {ButtonBinding::call(listObject, "kittymode", "setLevel", i)});
            level.gameObject().AddComponent<Image>();
            list.levelIcons.push_back(sprite("icon" + std::to_string(i)));
        }
        list.container = &container;
        list.lockImage = sprite("lock");
    }

    static void buildLoading() {
        GameObject& ui = canvas();
        auto& screen = GameObject::create("loading", &ui).AddComponent<loadingscene>();
        screen.levelName = "MainScene";
        Image& bar = GameObject::create("Slider", &ui).AddComponent<Image>();
        bar.setFillAmount(0);
        screen.Slider = &bar;
    }

    // A failed ASSERT leaves only this helper and the calling test goes on, so the messages carry
    // the button's name.
    static void press(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->GetComponent<Button>()->press()) << name;
    }

    // Stands for closing the app and starting it again: process-wide state is reset and the scenes
    // registered anew, but the stored settings stay, as on a real device. The log is cleared so
    // that later checks see lines of the new run only.
    void relaunch() {
        ProcessState::resetAll();
        clearLog();
        registerScenes();
        ASSERT_TRUE(SceneManager::loadNow("Splash"));
    }
};

// Two launches over one store. The first goes from the start scene through consent, mode and level
// to the level scene; the second checks what the first one left behind, namely the accepted policy
// and the app-open step.
TEST_F(LaunchToLevelTest, FromAFreshInstallToTheLevelSceneAndBackOnALaterLaunch) {
    ASSERT_TRUE(SceneManager::loadNow("Splash"));
    runFor(1.5f);
    ASSERT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_FALSE(logged("ad is loaded"));  // the first launch has no app-open step
    EXPECT_EQ(AppOpenSimulator::adsShown(), 0);
    EXPECT_TRUE(active("privacyPanel"));
    // Written during the first launch, and still in the store when the relaunch below shows its
    // advert.
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::appOPEN), 10);
    // This world has no advert facade, so the banner request ends in an error line. The menu has
    // to stay usable after it, as the presses below show.
    EXPECT_TRUE(loggedError(noFacade("menumanger", "menu", "ShowTopBanner")));

    press("accept");
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::PrivacyPolicy), 1);
    EXPECT_TRUE(active("loadingPanel"));

    press("kittenMode");
    // The log counts modes from one while modeon::mod keeps the bound argument, so a press with 0
    // gives "its mode 1" and a stored 0.
    EXPECT_TRUE(logged("its mode 1"));
    EXPECT_EQ(modeon::mod, 0);
    EXPECT_TRUE(active("kitymode"));

    // With no progress stored only level 0 is open. The step gives a scene change the chance to
    // happen, so the check that MainMenu is still active means something.
    press("level1");
    step();
    EXPECT_TRUE(logged("Level locked"));
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");

    // The level key is checked before the step and the scene after it, because the load takes
    // effect only as the next frame runs.
    press("level0");
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::Quest), 0);
    step();
    ASSERT_EQ(SceneManager::activeSceneName(), "Loading");
    runFor(3.2f);
    ASSERT_EQ(SceneManager::activeSceneName(), "MainScene");

    relaunch();
    // A short run, so the advert is counted while the start scene is still on its way to the menu.
    runFor(0.2f);
    EXPECT_TRUE(logged("ad is loaded"));
    EXPECT_EQ(AppOpenSimulator::adsShown(), 1);
    runFor(1.5f);
    ASSERT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_FALSE(active("privacyPanel"));
    EXPECT_TRUE(active("loadingPanel"));

    // The app-open advert lives on with the consent object and shows when the app comes back.
    AppStateNotifier::background();
    step();
    AppStateNotifier::foreground();
    runFor(0.5f);
    EXPECT_EQ(AppOpenSimulator::adsShown(), 2);
}

// Reset1 brings the privacy panel back but leaves the app-open key at 10. The first launch showed
// no advert, so the single one counted at the end belongs to the relaunch.
TEST_F(LaunchToLevelTest, AResetInTheMenuKeepsTheAppOpenStepOfTheNextLaunch) {
    SceneManager::loadNow("Splash");
    runFor(1.5f);
    press("accept");
    menumanger::inst->Reset1();
    step(2);
    EXPECT_TRUE(active("privacyPanel"));
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::appOPEN), 10);

    relaunch();
    runFor(0.2f);
    EXPECT_EQ(AppOpenSimulator::adsShown(), 1);
}

}  // namespace
