/*
 * Runs the start scene with simulated consent and advert services and checks how it hands over to
 * the menu. The fixture registers both scenes; loading "Splash" creates the consent object, the
 * advert and the loader that refers to it. The stored launch marker decides whether the advert
 * step runs, and the delay of the consent answer decides whether that step has time to finish
 * before the menu opens.
 */
#include <string>
#include <vector>

#include "ads/AppOpen.h"
#include "ads/ManageConsent.h"
#include "frontend/SceneLoader.h"
#include "frontend/FrontendWorld.h"
#include "level/SavedKeys.h"
#include "platform/services/AppOpenAd.h"
#include "platform/services/ConsentService.h"
#include "platform/store/StoredSettings.h"

using namespace wl;

namespace {

class SceneLoaderTest : public test::FrontendWorld {
protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        SceneManager::registerScene("Splash", [] {
            GameObject& consent = GameObject::create("consent");
            consent.AddComponent<ManageConsent>();
            // On the consent object, so that it outlives the start scene.
            AppOpen& appOpen = GameObject::create("appOpen", &consent).AddComponent<AppOpen>();
            appOpen.adUnitId = "unit-open";
            GameObject::create("splash").AddComponent<SceneLoader>().callAd = &appOpen;
        });
        SceneManager::registerScene("MainMenu", [] { GameObject::create("menu"); });
    }
};

TEST_F(SceneLoaderTest, OnlyLaterLaunchesRunTheAppOpenStep) {
    struct Row {
        const char* launch;
        bool menuStartedBefore;  // "appOPEN" 10
        float consentSeconds;
        bool adStep;
        bool advertShown;
    };
    const std::vector<Row> rows = {
        {"first launch", false, 0.5f, false, false},
        {"later launch", true, 0.5f, true, true},
        // The menu opens before the 0.1 seconds are up: the step ends with the start scene.
        {"later launch, quick consent", true, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.launch);
        // Each row needs a fresh world: the last row expects no advert line and a count of 0
        // although the row before it showed an advert.
        SetUp();
        if (row.menuStartedBefore) StoredSettings::SetInt(SavedKeys::appOPEN, 10);
        ConsentSimulator::setResponseSeconds(row.consentSeconds);
        ASSERT_TRUE(SceneManager::loadNow("Splash"));
        // Held as a Ref and checked before the two seconds run, because the loader belongs to the
        // start scene and checker has to be read while that scene is still open.
        Ref<SceneLoader> loader(FindObjectOfType<SceneLoader>());
        step();
        EXPECT_EQ(ConsentSimulator::updateRequests().size(), 1u);
        ASSERT_TRUE(loader);
        EXPECT_EQ(loader->checker, row.menuStartedBefore ? 10 : 0);
        runFor(2);
        EXPECT_EQ(logged("ad is loaded"), row.adStep);
        EXPECT_EQ(logged("Showing app open ad."), row.advertShown);
        EXPECT_EQ(AppOpenSimulator::adsShown(), row.advertShown ? 1 : 0);
        EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    }
}

TEST_F(SceneLoaderTest, TheAdvertComesATenthOfASecondAfterTheStart) {
    StoredSettings::SetInt(SavedKeys::appOPEN, 10);
    SceneManager::loadNow("Splash");
    // The two runs bracket the delay: 0.09 seconds is just short of a tenth, and 0.12 in total is
    // just past it, with the menu not yet open.
    runFor(0.09f);
    EXPECT_EQ(AppOpenSimulator::adsShown(), 0);
    runFor(0.03f);
    EXPECT_EQ(AppOpenSimulator::adsShown(), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
}

}  // namespace
