/*
 * Drives the fallback advert component frame by frame: its start, its placements, and the rewards
 * and skip requests that a finished video settles. A test calls a method, steps the world so the
 * simulated network can answer, and reads the outcome from log lines, stored settings, static
 * flags and the time scale. Starting comes before loading, since a load on an unstarted network
 * fails.
 */
#include "ads/FallbackAdsManager.h"

#include "ads/AdsWorld.h"
#include "platform/core/DevicePlatform.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"

using namespace wl;
using namespace wl::test;

namespace {

class FallbackAdsManagerTest : public AdsWorld {
protected:
    // The step lets the network's answer be logged before the log is cleared, so tests that
    // compare the whole log see just the lines of their own load and show.
    void started() {
        fallback->InitializeAds();
        step();
        clearLog();
    }
    // The facade finds no video of its own, so the fallback loads one and shows it.
    void showFallbackVideo() {
        facade->ShowRewardedVideo();
        step(3);
    }
};

// The static instance moves to the newer component. The older component goes, while its game
// object stays and can still be found.
TEST_F(FallbackAdsManagerTest, ANewerFallbackComponentReplacesTheOlder) {
    FallbackAdsManager* newer = nullptr;
    build([&] { newer = &GameObject::create("LaterFallback").AddComponent<FallbackAdsManager>(); });
    step();
    EXPECT_EQ(FallbackAdsManager::instance.get(), newer);
    EXPECT_EQ(GameObject::Find("FallbackAdsManager")->GetComponent<FallbackAdsManager>(), nullptr);
}

TEST_F(FallbackAdsManagerTest, TheGameIdIsTheOneOfTheDevicesStore) {
    struct Case {
        DevicePlatform device;
        const char* gameId;
    };
    const Case cases[] = {
        {DevicePlatform::Desktop, "fallback-game-android"},
        {DevicePlatform::Android, "fallback-game-android"},
        {DevicePlatform::IOS, "fallback-game-ios"},
    };
    for (const Case& c : cases) {
        // A started network is not started again, so without a new world the later cases would
        // keep the first case's game id.
        freshWorld();
        Device::setPlatform(c.device);
        fallback->_testMode = true;
        fallback->InitializeAds();
        step();
        EXPECT_EQ(fallback->_gameId, c.gameId);
        EXPECT_EQ(AdSimulator::fallbackGameId(), c.gameId);
        EXPECT_TRUE(AdSimulator::fallbackTestMode());
    }
    ProcessState::resetAll();
    EXPECT_EQ(Device::platform(), DevicePlatform::Desktop);
}

TEST_F(FallbackAdsManagerTest, StartingPrintsItsOutcomeAndAStartedNetworkIsNotStartedAgain) {
    fallback->InitializeAds();
    step();
    fallback->InitializeAds();
    step();
    EXPECT_EQ(logLines(), (Lines{"Fallback ads initialization complete.", "Advertisement is Initialized"}));

    // The failure needs a network that is not started yet. The Android id is the one to change
    // because the default desktop device uses it.
    freshWorld();
    fallback->_androidGameId = "";
    fallback->InitializeAds();
    step();
    EXPECT_EQ(logLines(), Lines{"Fallback ads initialization failed: InvalidArgument - The game id is empty."});
}

TEST_F(FallbackAdsManagerTest, ALoadFailurePrintsThePlacementTheErrorAndTheMessage) {
    fallback->LoadInerstitialAd();
    step();
    EXPECT_EQ(logLines(), Lines{"Error showing Ad Unit video: NotInitialized - The network is not started."});
}

TEST_F(FallbackAdsManagerTest, ALoadedPlacementShowsAtOnceWhileTheGameStandsStill) {
    started();
    // Loading is enough to put the video up; no show call follows. Two show frames keep it there
    // long enough to check the frozen time scale and to tap it.
    AdSimulator::setShowFrames(2);
    fallback->LoadInerstitialAd();
    step(2);
    EXPECT_EQ(fullScreenUp(), "video");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    AdSimulator::tapFullScreen();
    step(2);
    EXPECT_EQ(logLines(), (Lines{"OnAdLoaded: video", "OnShowStart: video", "OnShowClick: video",
                                 "OnShowComplete: video Completed"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(FallbackAdsManagerTest, OnlyARewardedVideoWatchedToTheEndPays) {
    struct Case {
        const char* what;
        AdUserAction action;
        bool rewarded;  // the rewarded placement, or the interstitial
        bool pays;
    };
    const Case cases[] = {
        {"rewarded, watched", AdUserAction::Watch, true, true},
        {"rewarded, closed early", AdUserAction::Close, true, false},
        {"rewarded, failed to show", AdUserAction::FailToShow, true, false},
        {"interstitial, watched", AdUserAction::Watch, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorld();
        StoredSettings::SetInt(SavedKeys::TotalScore, 40);
        started();
        gameplay::coinvideo = true;
        AdSimulator::setUserAction(c.action);
        if (c.rewarded)
            fallback->LoadRewardedAd();
        else
            fallback->LoadInerstitialAd();
        step(3);
        // A paid video adds 10 coins, 40 + 10 = 50, and clears the request. An unpaid one leaves
        // the 40 coins and the pending request as they were.
        EXPECT_EQ(coins(), c.pays ? 50 : 40);
        EXPECT_EQ(StoredSettings::GetInt(SavedKeys::WatchYes), c.pays ? 1 : 0);
        EXPECT_EQ(gameplay::coinvideo, !c.pays);
        EXPECT_EQ(linesSaying("completedvideo"), c.pays ? 1 : 0);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

// Two skip flags are pending but are settled together, with one dropped line and no scene load.
// The coin request is still paid: 0 + 10 = 10.
TEST_F(FallbackAdsManagerTest, APendingSkipWithoutALiveLevelIsClearedAndTheRestIsPaid) {
    started();
    QuestManager::pausefailSkip = true;
    watchvideo::skiplevel = true;
    gameplay::coinvideo = true;
    showFallbackVideo();
    EXPECT_FALSE(QuestManager::pausefailSkip);
    EXPECT_FALSE(watchvideo::skiplevel);
    EXPECT_EQ(linesSaying("Level skip dropped: no level is running"), 1);
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::WatchYes), 1);
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(SceneManager::activeSceneName(), "");
    EXPECT_TRUE(errorLines().empty()) << "no scene load was asked for";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
