/*
 * Checks the advert facade against simulated ad networks by what is on screen, what was logged and
 * what became of coins, time scale and skip flags. A test sets the simulator's fill or user
 * action, starts one or both networks, calls the facade and then steps frames, because loads and
 * full-screen adverts arrive on later frames. Exact log lists depend on when the log was last
 * emptied: after startBothNetworks() they hold none of the loading lines. The tables call
 * freshWorld() for each row before any other setup, so a row's expected numbers count from a new
 * start.
 */
#include "ads/MediationManager.h"

#include "ads/AdsWorld.h"
#include "frontend/modeon.h"
#include "platform/core/SceneManager.h"

using namespace wl;
using namespace wl::test;

namespace {

using MediationManagerTest = AdsWorld;

TEST_F(MediationManagerTest, TheFirstFacadeLivesOnAndLaterCopiesRemoveTheirObjects) {
    EXPECT_EQ(MediationManager::Instance.get(), facade);
    EXPECT_TRUE(facade->gameObject().survivesSceneLoad());
    // The later copy sits on an object of its own name, so the lookups below can tell which of the
    // two objects was removed.
    build([] { GameObject::create("LaterFacade").AddComponent<MediationManager>(); });
    step();
    EXPECT_EQ(GameObject::Find("LaterFacade"), nullptr);
    EXPECT_EQ(MediationManager::Instance.get(), facade);
    EXPECT_NE(GameObject::Find("MediationManager"), nullptr);
}

TEST_F(MediationManagerTest, InitializationStartsTheNetworkAndFillsEveryPoolHidden) {
    facade->Initialization();
    step();
    // The six HandleAdLoaded lines are three top banners and three interstitials. Medium
    // rectangles load without printing, and the single rewarded video has its own line.
    EXPECT_EQ(logLines(), (Lines{"Adapter: PartnerNetwork not ready.", "Adapter: PrimaryNetwork is initialized.",
                                 "HandleAdLoaded event received", "HandleAdLoaded event received",
                                 "HandleAdLoaded event received", "HandleAdLoaded event received",
                                 "HandleAdLoaded event received", "HandleAdLoaded event received",
                                 "HandleRewardedAdLoaded event received"}));
    EXPECT_TRUE(bannersOnScreen().empty());
    EXPECT_EQ(fullScreenUp(), "");
}

TEST_F(MediationManagerTest, BannersComeUpWhereTheyBelongAndGoWhenHidden) {
    // Hiding comes first on purpose: with nothing shown yet it must not disturb the shows that
    // follow.
    facade->HideTopBanner();
    facade->HideNativeBanner();
    startBothNetworks();
    facade->ShowTopBanner();
    facade->ShowNativeBanner();
    const AdScreen screen = AdSimulator::showing();
    ASSERT_EQ(screen.banners.size(), 2u);
    EXPECT_EQ(screen.banners[0].adUnitId, "unit/top-banner-0");
    EXPECT_EQ(screen.banners[0].size, AdSize::SmartBanner);
    EXPECT_EQ(screen.banners[0].position, AdPosition::Top);
    EXPECT_EQ(screen.banners[1].adUnitId, "unit/medium-rectangle-0");
    EXPECT_EQ(screen.banners[1].size, (AdSize{300, 250}));
    // A custom position is given by coordinates, so x and y are checked for this banner and not
    // for the one at the top.
    EXPECT_EQ(screen.banners[1].position, AdPosition::Custom);
    EXPECT_EQ(screen.banners[1].x, 0);
    EXPECT_EQ(screen.banners[1].y, 52);

    // The banners go one at a time, which proves that each hide call leaves the other banner
    // alone.
    facade->HideNativeBanner();
    EXPECT_EQ(bannersOnScreen(), Lines{"unit/top-banner-0"});
    facade->HideTopBanner();
    EXPECT_TRUE(bannersOnScreen().empty());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MediationManagerTest, ABannerAskedForBeforeInitializationShowsOnTheNextRequest) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain pointer. It gets the facade as an
        // argument, so a row acts on the facade of the world just built for it.
        void (*show)(MediationManager&);
        const char* firstUnit;
        int loadedLines;  // only top banners print their events
    };
    const Case cases[] = {
        {"top", [](MediationManager& m) { m.ShowTopBanner(); }, "unit/top-banner-0", 3},
        {"medium rectangle", [](MediationManager& m) { m.ShowNativeBanner(); }, "unit/medium-rectangle-0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorld();
        // The first call finds no banners and only requests the pool. The second call, after the
        // frame in which they load, is the one that shows slot 0.
        c.show(*facade);
        step();
        EXPECT_TRUE(bannersOnScreen().empty()) << "three banners are loaded hidden";
        EXPECT_EQ(linesSaying("HandleAdLoaded event received"), c.loadedLines);
        c.show(*facade);
        EXPECT_EQ(bannersOnScreen(), Lines{c.firstUnit});
    }
}

TEST_F(MediationManagerTest, ABannerThatFailedToLoadIsPrintedAndNotAskedForAgain) {
    AdSimulator::setFill(AdNetwork::Primary, AdKind::Banner, false);
    facade->ShowTopBanner();
    step();
    // One failure line for each of the three top banner slots.
    EXPECT_EQ(linesSaying("HandleFailedToReceiveAd event received with message: No fill."), 3);
    // With fill restored a new request would succeed, so the empty screen and empty log below can
    // only mean that none was made.
    AdSimulator::setFill(true);
    clearLog();
    facade->ShowTopBanner();
    step(2);
    EXPECT_TRUE(bannersOnScreen().empty()) << "the slot keeps its failed banner";
    EXPECT_TRUE(logLines().empty());
}

TEST_F(MediationManagerTest, TappingTheTopBannerPrintsItsOpenAndClose) {
    startBothNetworks();
    facade->ShowTopBanner();
    AdSimulator::tapBanner();
    step(2);
    EXPECT_EQ(logLines(), (Lines{"HandleAdOpened event received", "HandleAdClosed event received"}));
}

TEST_F(MediationManagerTest, TheFirstLoadedInterstitialShowsAndTheFallbackIsLeftAlone) {
    struct Case {
        const char* what;
        void (*load)(MediationManager&);
        const char* shown;
    };
    const Case cases[] = {
        {"all three",
         [](MediationManager& m) {
             m.RequestInterstitial();
             m.RequestInterstitial1();
             m.RequestInterstitial2();
         },
         "unit/interstitial-0"},
        {"only the last", [](MediationManager& m) { m.RequestInterstitial2(); }, "unit/interstitial-2"},
        {"the last two",
         [](MediationManager& m) {
             m.RequestInterstitial2();
             m.RequestInterstitial1();
         },
         "unit/interstitial-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorld();
        // Without fill the start leaves all three slots empty. Fill then comes back, so that only
        // the slots a row requests hold an advert.
        AdSimulator::setFill(AdNetwork::Primary, AdKind::Interstitial, false);
        startBothNetworks();
        AdSimulator::setFill(true);
        c.load(*facade);
        step();
        clearLog();
        facade->ShowInterstitial();
        step();
        EXPECT_EQ(fullScreenUp(), c.shown);
        EXPECT_EQ(logLines(), Lines{"HandleAdOpened event received"});
        // One entry in the list of everything shown means that neither another slot nor the
        // fallback put up an advert as well.
        EXPECT_EQ(fullScreenShown(), Lines{c.shown});
    }
}

TEST_F(MediationManagerTest, ClosingAnyInterstitialRenewsAllThreeSlots) {
    startBothNetworks();
    facade->ShowInterstitial();
    step();
    AdSimulator::setFill(AdNetwork::Primary, AdKind::Interstitial, false);  // so the renewals show
    step(2);
    // Only one interstitial was used, but three failures follow its close: the two slots still
    // holding unused adverts are requested again too.
    EXPECT_EQ(logLines(), (Lines{"HandleAdOpened event received", "HandleAdClosed event received",
                                 "HandleFailedToReceiveAd event received with message: No fill.",
                                 "HandleFailedToReceiveAd event received with message: No fill.",
                                 "HandleFailedToReceiveAd event received with message: No fill."}));
}

TEST_F(MediationManagerTest, WithNoInterstitialReadyTheFallbackShowsItsOwnAndThePoolIsRenewed) {
    // Only the fallback is started, so the facade's own pool is empty when the interstitial is
    // asked for.
    fallback->InitializeAds();
    step();
    clearLog();
    facade->ShowInterstitial();
    step();
    EXPECT_EQ(linesSaying("HandleAdLoaded event received"), 3);
    // The frames are stepped singly because each has its own result: the first loads the renewed
    // pool, the second brings up the video and stops time, the third ends it and restores the time
    // scale.
    step();
    EXPECT_EQ(fullScreenUp(), "video");
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still under the fallback's advert";
    step();
    EXPECT_EQ(fullScreenShown(), Lines{"video"});
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MediationManagerTest, WhenNeitherNetworkHasAnAdvertTheGameGoesOnWithoutOne) {
    // Fill is off before the start, so the facade's pools stay empty and both requests reach the
    // fallback, which has nothing either.
    AdSimulator::setFill(false);
    startBothNetworks();
    gameplay::coinvideo = true;
    facade->ShowInterstitial();
    facade->ShowRewardedVideo();
    step(3);
    // A count of one after three frames shows that a failed fallback advert is not tried again by
    // itself.
    EXPECT_EQ(linesSaying("Error showing Ad Unit video: NoFill - No fill."), 1);
    EXPECT_EQ(linesSaying("Error showing Ad Unit rewardedVideo: NoFill - No fill."), 1);
    EXPECT_TRUE(fullScreenShown().empty());
    EXPECT_TRUE(gameplay::coinvideo) << "the coins wait for the next completed video";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MediationManagerTest, WithoutAFallbackComponentTheFacadeSaysSoAndStillRenewsItsPool) {
    // The component goes with its object, and the step lets the removal happen before the facade
    // looks for it.
    Destroy(fallback->gameObject());
    step();
    facade->ShowInterstitial();
    step();
    EXPECT_EQ(errorLines(), Lines{"MediationManager: no FallbackAdsManager to fall back to"});
    EXPECT_EQ(linesSaying("HandleAdLoaded event received"), 3);
}

TEST_F(MediationManagerTest, TheRewardedVideoPaysForWatchingToTheEndAndIsReplacedAfterEachShow) {
    struct Case {
        AdUserAction action;
        Lines lines;
        int coins;
        // Whether the request for coins is still pending afterwards; only a video watched to the
        // end uses it up.
        bool coinVideoLeft;
    };
    // A video that opened is followed by two loads, one after opening and one after closing. One
    // that failed to show never opens or closes, so it has a single load.
    const Case cases[] = {
        {AdUserAction::Watch,
         {"HandleRewardedAdOpening event received", "HandleRewardedAdLoaded event received", "completedvideo",
          "HandleRewardedAdClosed event received", "HandleRewardedAdLoaded event received"},
         190, false},
        {AdUserAction::Close,
         {"HandleRewardedAdOpening event received", "HandleRewardedAdLoaded event received",
          "HandleRewardedAdClosed event received", "HandleRewardedAdLoaded event received"},
         40, true},
        {AdUserAction::FailToShow,
         {"HandleRewardedAdFailedToShow event received with message: The ad failed to show.",
          "HandleRewardedAdLoaded event received"},
         40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.action));
        freshWorld();
        // Starting from 40 instead of nothing shows that the reward is added to the stored score:
        // 40 + 150 = 190 for Watch, and still 40 for the other two.
        StoredSettings::SetInt(SavedKeys::TotalScore, 40);
        startBothNetworks();
        gameplay::coinvideo = true;
        AdSimulator::setUserAction(c.action);
        facade->ShowRewardedVideo();
        step(3);
        EXPECT_EQ(logLines(), c.lines);
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(gameplay::coinvideo, c.coinVideoLeft);
    }
}

TEST_F(MediationManagerTest, BeforeInitializationARewardedVideoComesFromTheFallback) {
    fallback->InitializeAds();
    step();
    clearLog();
    // The coin request is set here as well, yet the fallback pays 10 where a completed primary
    // video pays 150.
    gameplay::coinvideo = true;
    facade->ShowRewardedVideo();
    step(3);
    EXPECT_EQ(fullScreenShown(), Lines{"rewardedVideo"});
    EXPECT_EQ(coins(), 10) << "the fallback network pays its own reward";
    EXPECT_EQ(linesSaying("HandleRewardedAdLoaded event received"), 1) << "the primary video is asked for too";
}

// A pending skip whose level was left is dropped: no progression, no scene load.
TEST_F(MediationManagerTest, APendingSkipWithoutALiveLevelIsClearedWithOneLine) {
    struct Case {
        const char* what;
        bool pausefailSkip, skiplevel;
    };
    const Case cases[] = {
        {"from the pause or failure panel", true, false},
        {"from the skip offer", false, true},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorld();
        startBothNetworks();
        // The flags are static and set directly, as if a panel had asked for a skip and its level
        // had then been left.
        QuestManager::pausefailSkip = c.pausefailSkip;
        watchvideo::skiplevel = c.skiplevel;
        gameplay::coinvideo = true;
        facade->ShowRewardedVideo();
        step(3);
        EXPECT_FALSE(QuestManager::pausefailSkip);
        EXPECT_FALSE(watchvideo::skiplevel);
        // The row with both flags also expects one line, so the two are cleared together and not
        // reported separately.
        EXPECT_EQ(linesSaying("Level skip dropped: no level is running"), 1);
        EXPECT_EQ(coins(), 150) << "the coins of the same video are still paid";
        // No saved quest and no active scene: the dropped skip neither recorded progress nor moved
        // the player.
        EXPECT_FALSE(StoredSettings::HasKey(SavedKeys::SavedQuest1));
        EXPECT_EQ(SceneManager::activeSceneName(), "");
        EXPECT_TRUE(errorLines().empty()) << "no scene load was asked for";
    }
}

TEST_F(MediationManagerTest, ASkipLeftPendingByAnUnfinishedVideoWaitsForTheNextCompletedOne) {
    startBothNetworks();
    watchvideo::skiplevel = true;
    // Closing early completes nothing, so the skip is neither carried out nor dropped. The missing
    // log line tells this apart from the case above, where the video was completed.
    AdSimulator::setUserAction(AdUserAction::Close);
    facade->ShowRewardedVideo();
    step(3);
    EXPECT_TRUE(watchvideo::skiplevel);
    EXPECT_EQ(linesSaying("Level skip dropped: no level is running"), 0);
}

}  // namespace
