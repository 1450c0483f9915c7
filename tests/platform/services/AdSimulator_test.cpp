/*
 * Drives simulated adverts through loading, showing and closing, and checks which events reach
 * their handlers and in which frame. A test sets the simulator's controls, makes a request on an
 * advert, then steps frames so that the answers arrive. The events land in a recorder component,
 * which also owns the handlers, and are compared as an ordered list. The controls are shared by
 * all adverts and keep their value until changed, so tests that vary them within one run set them
 * back.
 */
#include "platform/services/AdSimulator.h"

#include <stdexcept>

#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/PrimaryAds.h"
#include "platform/core/ProcessState.h"
#include "platform/services/RewardedAd.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Hears the events of the adverts it listens to, in order.
class AdRecorder : public Component {
    WL_COMPONENT(AdRecorder)
public:
    std::vector<std::string> heard;
    void hear(const std::string& event) { heard.push_back(event); }
};

// Loads a banner in its first Update and notes in LateUpdate whether the answer came in between.
class LoadsInUpdate : public Component {
    WL_COMPONENT(LoadsInUpdate)
public:
    std::shared_ptr<InterstitialAd> ad = std::make_shared<InterstitialAd>("unit/a");
    bool answeredBeforeLateUpdate = false;
    void Update() override {
        // Frame 1 is the first one stepped, so the advert is asked for once and LateUpdate looks
        // at it in that same frame.
        if (Time::frameCount() == 1) ad->LoadAd(AdRequest::Builder().Build());
    }
    void LateUpdate() override {
        if (Time::frameCount() == 1) answeredBeforeLateUpdate = ad->IsLoaded();
    }
};

template <class Ad>
void listenToLoads(Ad& ad, AdRecorder& r) {
    // The recorder is passed as the owner as well as captured by reference: once the owner is
    // destroyed its handlers are skipped, so the reference isn't used after its end.
    ad.OnAdLoaded.add(r, [&r] { r.hear("loaded"); });
    ad.OnAdFailedToLoad.add(r, [&r](const AdError& e) { r.hear("load failed: " + e.message); });
}

// Builds on the load handlers, so one call records an advert's whole life. It is a template
// because the advert types share event names; the reward event is added separately for rewarded
// adverts.
template <class Ad>
void listenToShows(Ad& ad, AdRecorder& r) {
    listenToLoads(ad, r);
    ad.OnAdOpening.add(r, [&r] { r.hear("opening"); });
    ad.OnAdFailedToShow.add(r, [&r](const AdError& e) { r.hear("failed to show: " + e.message); });
    ad.OnAdClosed.add(r, [&r] { r.hear("closed"); });
}

void listen(RewardedAd& ad, AdRecorder& r) {
    listenToShows(ad, r);
    ad.OnUserEarnedReward.add(r, [&r](const Reward&) { r.hear("reward"); });
}

class AdSimulatorTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] { recorder = &GameObject::create("recorder").AddComponent<AdRecorder>(); });
    }
    const std::vector<std::string>& heard() const { return recorder->heard; }

    // With no load delay set, the one step is enough for the answer to arrive. The load may also
    // fail, which some tests want: the advert is then returned unloaded and the recorder has heard
    // the reason.
    std::shared_ptr<InterstitialAd> loadedInterstitial(const std::string& unit) {
        auto ad = std::make_shared<InterstitialAd>(unit);
        listenToShows(*ad, *recorder);
        ad->LoadAd(request);
        step();
        return ad;
    }

    // Points into the current world, so a test that resets the process must build a new recorder
    // before using it again.
    AdRecorder* recorder = nullptr;
    AdRequest request = AdRequest::Builder().Build();
};

using Events = std::vector<std::string>;

TEST_F(AdSimulatorTest, ALoadIsAnsweredAtTheCallbackStageOfTheFrameThatAskedForIt) {
    LoadsInUpdate* loader = nullptr;
    build([&] { loader = &GameObject::create("loader").AddComponent<LoadsInUpdate>(); });
    step();
    EXPECT_TRUE(loader->answeredBeforeLateUpdate);
}

// A delay of 3 leaves three stepped frames silent and answers in the fourth, just as a delay of 0
// answers in the first.
TEST_F(AdSimulatorTest, ALoadDelayHoldsTheAnswerBackThatManyFrames) {
    AdSimulator::setLoadDelay(AdNetwork::Primary, 3);
    auto ad = std::make_shared<InterstitialAd>("unit/a");
    listenToLoads(*ad, *recorder);
    ad->LoadAd(request);
    step(3);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(ad->IsLoaded());
    step();
    EXPECT_EQ(heard(), Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdSimulatorTest, FillIsSetPerNetworkAndKindForTheLoadsAskedFromThenOn) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer, so each row can carry its
        // own setup.
        void (*configure)();
        bool bannerFills, nativeFills, interstitialFills, rewardedFills;
    };
    // Each row starts from everything filling. Turning off the fallback network changes nothing,
    // because these adverts all ask the primary one. The last row shows that a later, narrower
    // setting overrides an earlier broad one: all goes off, then only primary rewarded adverts
    // come back.
    const Case cases[] = {
        {"launch", [] {}, true, true, true, true},
        {"no banner", [] { AdSimulator::setFill(AdNetwork::Primary, AdKind::Banner, false); }, false, true, true, true},
        {"no native", [] { AdSimulator::setFill(AdNetwork::Primary, AdKind::Native, false); }, true, false, true, true},
        {"primary off", [] { AdSimulator::setFill(AdNetwork::Primary, false); }, false, false, false, false},
        {"fallback off", [] { AdSimulator::setFill(AdNetwork::Fallback, false); }, true, true, true, true},
        {"all off", [] { AdSimulator::setFill(false); }, false, false, false, false},
        {"no interstitials anywhere", [] { AdSimulator::setFill(AdKind::Interstitial, false); }, true, true, false,
         true},
        {"all off, rewarded back",
         [] {
             AdSimulator::setFill(false);
             AdSimulator::setFill(AdNetwork::Primary, AdKind::Rewarded, true);
         },
         false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting persists, so without this a row would inherit what the row before it turned
        // off.
        AdSimulator::setFill(true);
        c.configure();
        auto banner = std::make_shared<BannerView>("unit/b", AdSize::SmartBanner, AdPosition::Top);
        // A medium rectangle placed by coordinates counts as the Native kind, unlike the smart
        // banner at a named position above.
        auto native = std::make_shared<BannerView>("unit/n", AdSize::MediumRectangle, 0, 52);
        auto interstitial = std::make_shared<InterstitialAd>("unit/i");
        auto rewarded = std::make_shared<RewardedAd>("unit/r");
        banner->LoadAd(request);
        native->LoadAd(request);
        interstitial->LoadAd(request);
        rewarded->LoadAd(request);
        AdSimulator::setFill(true);  // answers follow the setting at the time of asking
        step();
        EXPECT_EQ(banner->isLoaded(), c.bannerFills);
        EXPECT_EQ(native->isLoaded(), c.nativeFills);
        EXPECT_EQ(interstitial->IsLoaded(), c.interstitialFills);
        EXPECT_EQ(rewarded->IsLoaded(), c.rewardedFills);
    }
}

TEST_F(AdSimulatorTest, FailedLoadsSayWhy) {
    AdSimulator::setFill(AdNetwork::Primary, AdKind::Interstitial, false);
    loadedInterstitial("unit/a");
    // Fill is back on before the second load, so that failure comes from the unit id and not from
    // lack of fill.
    AdSimulator::setFill(true);
    loadedInterstitial("");
    EXPECT_EQ(heard(), (Events{"load failed: No fill.", "load failed: Invalid ad unit id."}));
}

TEST_F(AdSimulatorTest, BannersAreOnScreenWhileLoadedAndShownWithTheirSizeAndPlace) {
    auto top = std::make_shared<BannerView>("unit/top", AdSize::SmartBanner, AdPosition::Top);
    auto box = std::make_shared<BannerView>("unit/box", AdSize::MediumRectangle, 0, 52);
    top->LoadAd(request);
    box->LoadAd(request);
    // Hiding before the answer arrives is remembered: the box loads in the next step but stays off
    // the screen.
    box->Hide();
    EXPECT_TRUE(AdSimulator::showing().banners.empty()) << "nothing shows before it has loaded";
    step();
    // This is a copy of the screen's state at this moment, so it has to be fetched again after
    // banners are shown or hidden.
    AdScreen screen = AdSimulator::showing();
    ASSERT_EQ(screen.banners.size(), 1u) << "a loaded banner shows unless hidden";
    EXPECT_EQ(screen.banners[0].adUnitId, "unit/top");
    EXPECT_EQ(screen.banners[0].kind, AdKind::Banner);
    EXPECT_EQ(screen.banners[0].size, AdSize::SmartBanner);
    EXPECT_EQ(screen.banners[0].position, AdPosition::Top);

    box->Show();
    top->Hide();
    screen = AdSimulator::showing();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0].adUnitId, "unit/box");
    EXPECT_EQ(screen.banners[0].kind, AdKind::Native);
    EXPECT_EQ(screen.banners[0].size, (AdSize{300, 250}));
    EXPECT_EQ(screen.banners[0].position, AdPosition::Custom);
    EXPECT_EQ(screen.banners[0].x, 0);
    EXPECT_EQ(screen.banners[0].y, 52);

    box->Destroy();
    // Show on a destroyed banner is harmless and doesn't bring it back.
    box->Show();
    EXPECT_TRUE(AdSimulator::showing().banners.empty());
}

TEST_F(AdSimulatorTest, ADestroyedAdvertRaisesNothingMore) {
    auto banner = std::make_shared<BannerView>("unit/top", AdSize::SmartBanner, AdPosition::Top);
    listenToLoads(*banner, *recorder);
    banner->LoadAd(request);
    banner->Destroy();
    auto interstitial = std::make_shared<InterstitialAd>("unit/i");
    listenToShows(*interstitial, *recorder);
    interstitial->LoadAd(request);
    interstitial->Destroy();
    // Without the Destroy calls both answers would arrive in the first of these frames; the second
    // gives a late event the chance to show up.
    step(2);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(interstitial->IsLoaded());
}

// With a length of 3 the advert is up after the first, second and third steps and gone after the
// fourth. The loaded state is spent as soon as Show is called, before the advert appears, so a
// second Show without a new load fails as not ready.
TEST_F(AdSimulatorTest, AnInterstitialIsUpForTheShowLengthAndIsUsedUpByShowing) {
    AdSimulator::setShowFrames(3);
    auto ad = loadedInterstitial("unit/i");
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    step();
    // An assertion rather than an expectation, because the lines below dereference the value.
    ASSERT_TRUE(AdSimulator::showing().fullScreen);
    EXPECT_EQ(AdSimulator::showing().fullScreen->unit, "unit/i");
    EXPECT_EQ(AdSimulator::showing().fullScreen->kind, AdKind::Interstitial);
    EXPECT_EQ(AdSimulator::showing().fullScreen->network, AdNetwork::Primary);
    step(2);
    EXPECT_TRUE(AdSimulator::showing().fullScreen);
    step();
    EXPECT_FALSE(AdSimulator::showing().fullScreen);
    EXPECT_EQ(heard(), (Events{"loaded", "opening", "closed"}));
    ASSERT_EQ(AdSimulator::fullScreenShown().size(), 1u);
    EXPECT_EQ(AdSimulator::fullScreenShown()[0].unit, "unit/i");

    ad->Show();
    step();
    EXPECT_EQ(heard().back(), "failed to show: The ad is not ready.");
}

// A reward comes only from watching, between opening and closing. An advert that fails to show
// raises neither opening nor closed, so code that waits for closed alone would wait forever.
TEST_F(AdSimulatorTest, WhatTheUserDoesDecidesTheRewardedVideosEvents) {
    struct Case {
        AdUserAction action;
        Events events;
    };
    const Case cases[] = {
        {AdUserAction::Watch, {"loaded", "opening", "reward", "closed"}},
        {AdUserAction::Close, {"loaded", "opening", "closed"}},
        {AdUserAction::FailToShow, {"loaded", "failed to show: The ad failed to show."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.action));
        // All rows share the recorder, so the events of the row before must go first.
        recorder->heard.clear();
        auto ad = std::make_shared<RewardedAd>("unit/r");
        listen(*ad, *recorder);
        ad->LoadAd(request);
        step();
        AdSimulator::setUserAction(c.action);
        ad->Show();
        AdSimulator::setUserAction(AdUserAction::Watch);  // the choice when asked to show counts
        // Enough frames for the longest sequence: at the launch show length an advert opens in one
        // frame and closes in the next.
        step(3);
        EXPECT_EQ(heard(), c.events);
        EXPECT_FALSE(AdSimulator::showing().fullScreen);
    }
}

// Both are asked for before a frame has run, and the second is refused rather than queued. Its
// failure is reported between the first one's opening and closing, and only the first enters the
// list of adverts shown.
TEST_F(AdSimulatorTest, OnlyOneFullScreenAdvertIsUpAtATime) {
    auto first = loadedInterstitial("unit/1");
    auto second = loadedInterstitial("unit/2");
    recorder->heard.clear();
    first->Show();
    second->Show();
    step(2);
    EXPECT_EQ(heard(), (Events{"opening", "failed to show: Another full-screen ad is showing.", "closed"}));
    ASSERT_EQ(AdSimulator::fullScreenShown().size(), 1u);
    EXPECT_EQ(AdSimulator::fullScreenShown()[0].unit, "unit/1");
}

TEST_F(AdSimulatorTest, AHandlerMayDestroyTheAdvertThatRaisesTheEvent) {
    auto ad = std::make_shared<InterstitialAd>("unit/i");
    // The handler gets a pointer to the test's variable and not a copy of the shared pointer,
    // since an advert holding itself through its own handler would never be released.
    std::shared_ptr<InterstitialAd>* slot = &ad;
    ad->OnAdClosed.add(*recorder, [slot] {
        (*slot)->Destroy();
        // Drops the test's reference while the event is still being raised, so the raising code
        // must keep the advert and its handler list alive until the remaining handlers have run.
        slot->reset();
    });
    ad->OnAdClosed.add(*recorder, [this] { recorder->hear("second handler"); });
    ad->LoadAd(request);
    step();
    ad->Show();
    step(2);
    EXPECT_FALSE(ad);
    // Destroy stops later events, but not the one in progress: the second handler is still called.
    // Loading and opening leave no trace because only the closed event has handlers here.
    EXPECT_EQ(heard(), Events{"second handler"});
}

// Three handlers on one event, each with its own fate: the first is skipped since its owner is
// gone, the second throws, and the third must still run. The error is logged under the throwing
// handler's owner, by component and object name.
TEST_F(AdSimulatorTest, HandlersOfADestroyedOwnerAreSkippedAndAFailingHandlerIsLogged) {
    AdRecorder* gone = nullptr;
    build([&] { gone = &GameObject::create("gone").AddComponent<AdRecorder>(); });
    auto ad = std::make_shared<InterstitialAd>("unit/i");
    ad->OnAdLoaded.add(*gone, [gone] { gone->hear("never"); });
    ad->OnAdLoaded.add(*recorder, [] { throw std::runtime_error("broken handler"); });
    ad->OnAdLoaded.add(*recorder, [this] { recorder->hear("after the failure"); });
    Destroy(gone->gameObject());
    // Lets the destruction take effect before the load is asked for, so the owner is already gone
    // when the event is raised.
    step();
    ad->LoadAd(request);
    step();
    EXPECT_EQ(heard(), Events{"after the failure"});
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"AdRecorder on \"recorder\": SDK callback: broken handler"}));
}

TEST_F(AdSimulatorTest, TappingTheShownBannerOpensItsPageThenClosesIt) {
    auto hidden = std::make_shared<BannerView>("unit/hidden", AdSize::SmartBanner, AdPosition::Top);
    auto shown = std::make_shared<BannerView>("unit/shown", AdSize::SmartBanner, AdPosition::Top);
    hidden->OnAdOpening.add(*recorder, [this] { recorder->hear("hidden opened"); });
    shown->OnAdOpening.add(*recorder, [this] { recorder->hear("opened"); });
    shown->OnAdClosed.add(*recorder, [this] { recorder->hear("closed"); });
    // The hidden banner is created and loaded first and shares the other's position, so the tap
    // must pick by what is visible, not by order or place.
    hidden->LoadAd(request);
    hidden->Hide();
    shown->LoadAd(request);
    step();
    AdSimulator::tapBanner();
    // The tap is answered over two frames: opening arrives in this one and closed in the next.
    step();
    EXPECT_EQ(heard(), Events{"opened"});
    step();
    EXPECT_EQ(heard(), (Events{"opened", "closed"}));
}

TEST_F(AdSimulatorTest, StartingThePrimaryNetworkReportsEachAdapter) {
    InitializationStatus reported;
    // The callback writes to a local by reference, so that local must outlive the step that
    // delivers the answer; nothing is reported during the call itself.
    PrimaryAds::Initialize(*recorder, [&](const InitializationStatus& status) { reported = status; });
    EXPECT_TRUE(reported.empty());
    step();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported.at("PrimaryNetwork").InitializationState, AdapterState::Ready);
    EXPECT_EQ(reported.at("PartnerNetwork").InitializationState, AdapterState::NotReady);
}

// Leaves as much unfinished as possible before the reset: a full-screen show under way, a load
// still waiting, and fill, delay, user action and test devices all changed. Each must be gone
// afterwards.
TEST_F(AdSimulatorTest, AResetDropsAnswersOnTheirWayAndRestoresTheLaunchSettings) {
    auto shown = loadedInterstitial("unit/i");
    shown->Show();
    AdSimulator::setFill(false);
    // Keeps the banner's answer on its way, since no frame is stepped before the reset.
    AdSimulator::setLoadDelay(5);
    AdSimulator::setUserAction(AdUserAction::Close);
    PrimaryAds::SetRequestConfiguration({{"TESTDEVICE"}});
    auto banner = std::make_shared<BannerView>("unit/top", AdSize::SmartBanner, AdPosition::Top);
    std::weak_ptr<BannerView> watched = banner;
    banner->LoadAd(request);
    // After this the only owner left is the simulator's pending answer, so the weak pointer
    // expires exactly when the reset drops it.
    banner.reset();
    EXPECT_FALSE(watched.expired()) << "the network holds an advert while its answer is on the way";

    ProcessState::resetAll();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(AdSimulator::fills(AdNetwork::Primary, AdKind::Banner));
    EXPECT_TRUE(AdSimulator::fills(AdNetwork::Fallback, AdKind::Rewarded));
    EXPECT_EQ(AdSimulator::userAction(), AdUserAction::Watch);
    EXPECT_TRUE(PrimaryAds::GetRequestConfiguration().TestDeviceIds.empty());
    EXPECT_TRUE(AdSimulator::fullScreenShown().empty());

    // The reset destroyed all objects, the old recorder among them, so the fixture's pointer is
    // renewed before the test goes on.
    build([&] { recorder = &GameObject::create("recorder").AddComponent<AdRecorder>(); });
    auto fresh = std::make_shared<InterstitialAd>("unit/fresh");
    fresh->LoadAd(request);
    // One step is enough only if the delay is back to none; with the 5 set earlier the answer
    // would still be waiting.
    step();
    EXPECT_TRUE(fresh->IsLoaded()) << "no load delay left over";
    fresh->Show();
    step();
    EXPECT_TRUE(AdSimulator::showing().fullScreen) << "the interrupted show no longer blocks the screen";
}

// Needs no world, so it is a plain test without the fixture. Names match exactly, including case:
// "watch" is known but "Watch" is not. Unknown names give an empty optional instead of a default,
// which leaves the caller to decide; "all" is not a network name either.
TEST(AdSimulatorNames, ScriptedPlayNamesMapOntoTheControls) {
    EXPECT_EQ(AdSimulator::networkNamed("primary"), AdNetwork::Primary);
    EXPECT_EQ(AdSimulator::networkNamed("fallback"), AdNetwork::Fallback);
    EXPECT_EQ(AdSimulator::networkNamed("all"), std::nullopt);
    EXPECT_EQ(AdSimulator::kindNamed("banner"), AdKind::Banner);
    EXPECT_EQ(AdSimulator::kindNamed("native"), AdKind::Native);
    EXPECT_EQ(AdSimulator::kindNamed("interstitial"), AdKind::Interstitial);
    EXPECT_EQ(AdSimulator::kindNamed("rewarded"), AdKind::Rewarded);
    EXPECT_EQ(AdSimulator::kindNamed("appopen"), std::nullopt);
    EXPECT_EQ(AdSimulator::userActionNamed("watch"), AdUserAction::Watch);
    EXPECT_EQ(AdSimulator::userActionNamed("close"), AdUserAction::Close);
    EXPECT_EQ(AdSimulator::userActionNamed("fail"), AdUserAction::FailToShow);
    EXPECT_EQ(AdSimulator::userActionNamed("Watch"), std::nullopt);
}

}  // namespace
