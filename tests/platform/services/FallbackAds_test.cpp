/*
 * Exercises the fallback advert network from start through load and show, with a recorder
 * component as the listener for all three. The recorder turns each answer into a string, so a test
 * compares the full sequence, including its order and the absence of extras. Answers arrive on
 * later steps, and a placement has to be loaded after the network has started and before it is
 * shown. The simulator decides whether a load fills, how the user ends an advert and how many
 * frames it stays up.
 */
#include "platform/services/FallbackAds.h"

#include "platform/services/AdSimulator.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// Hears the fallback network's answers, in order.
class FallbackRecorder : public Component,
                         public FallbackInitializationListener,
                         public FallbackLoadListener,
                         public FallbackShowListener {
    WL_COMPONENT(FallbackRecorder)
public:
    std::vector<std::string> heard;

    void OnInitializationComplete() override { heard.push_back("started"); }
    void OnInitializationFailed(FallbackInitializationError error, const std::string& message) override {
        heard.push_back(std::string("start failed ") + toString(error) + " - " + message);
    }
    void OnAdLoaded(const std::string& placementId) override { heard.push_back("loaded " + placementId); }
    void OnAdFailedToLoad(const std::string& placementId, FallbackLoadError error, const std::string& message) override {
        heard.push_back("load failed " + placementId + " " + toString(error) + " - " + message);
    }
    void OnShowStart(const std::string& placementId) override { heard.push_back("start " + placementId); }
    void OnShowClick(const std::string& placementId) override { heard.push_back("click " + placementId); }
    void OnShowComplete(const std::string& placementId, FallbackShowCompletion completion) override {
        heard.push_back("complete " + placementId + " " + toString(completion));
    }
    void OnShowFailure(const std::string& placementId, FallbackShowError error, const std::string& message) override {
        heard.push_back("show failed " + placementId + " " + toString(error) + " - " + message);
    }
};

using Events = std::vector<std::string>;

class FallbackAdsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] { recorder = &GameObject::create("recorder").AddComponent<FallbackRecorder>(); });
    }
    // Brings the network up and then discards the "started" entry, so that tests compare only what
    // follows. The step is needed because the network does not count as started until its answer
    // is delivered.
    void start() {
        FallbackAds::Initialize("game-1", true, *recorder);
        step();
        recorder->heard.clear();
    }
    // Steps once for the load's answer, since a show needs a loaded placement, then three times so
    // that the advert can open and close before the caller checks.
    void loadThenShow(const std::string& placement) {
        FallbackAds::Load(placement, *recorder);
        step();
        FallbackAds::Show(placement, *recorder);
        step(3);
    }
    const Events& heard() const { return recorder->heard; }
    // Does not own the component, which lives on its game object; once that object is destroyed,
    // neither this pointer nor heard() may be used.
    FallbackRecorder* recorder = nullptr;
};

TEST_F(FallbackAdsTest, StartingTakesAnAnswerAndRemembersTheGameAndTestMode) {
    FallbackAds::Initialize("game-1", true, *recorder);
    FallbackAds::Initialize("game-1", true, *recorder);
    EXPECT_FALSE(FallbackAds::isInitialized());
    step();
    EXPECT_TRUE(FallbackAds::isInitialized());
    EXPECT_EQ(heard(), Events{"started"}) << "a second start while the first is on its way gets no answer";
    EXPECT_EQ(AdSimulator::fallbackGameId(), "game-1");
    EXPECT_TRUE(AdSimulator::fallbackTestMode());
}

TEST_F(FallbackAdsTest, AStartWithoutAGameIdFails) {
    FallbackAds::Initialize("", false, *recorder);
    step();
    EXPECT_FALSE(FallbackAds::isInitialized());
    EXPECT_EQ(heard(), Events{"start failed InvalidArgument - The game id is empty."});
}

TEST_F(FallbackAdsTest, LoadsFailForUnknownPlacementsAndWithoutFill) {
    start();
    FallbackAds::Load("banner", *recorder);
    // Turns off fill for rewarded adverts alone, so "rewardedVideo" gets NoFill while "video", of
    // another kind, still loads in the same step.
    AdSimulator::setFill(AdNetwork::Fallback, AdKind::Rewarded, false);
    FallbackAds::Load("rewardedVideo", *recorder);
    FallbackAds::Load("video", *recorder);
    step();
    EXPECT_EQ(heard(), (Events{"load failed banner InvalidArgument - No such placement.",
                               "load failed rewardedVideo NoFill - No fill.", "loaded video"}));
    // The placement is already loaded here, and asking again must not answer inside the call.
    recorder->heard.clear();
    FallbackAds::Load("video", *recorder);
    EXPECT_TRUE(heard().empty());
}

TEST_F(FallbackAdsTest, ALoadBeforeTheStartSaysTheNetworkIsNotStarted) {
    FallbackAds::Load("video", *recorder);
    step();
    EXPECT_EQ(heard(), Events{"load failed video NotInitialized - The network is not started."});
}

TEST_F(FallbackAdsTest, ALoadedPlacementShowsOnceAndTheUserDecidesHowItEnds) {
    // One way the user can end the advert and the full list of events that should follow, from
    // load to finish.
    struct Case {
        AdUserAction action;
        Events events;
    };
    const Case cases[] = {
        {AdUserAction::Watch, {"loaded rewardedVideo", "start rewardedVideo", "complete rewardedVideo Completed"}},
        {AdUserAction::Close, {"loaded rewardedVideo", "start rewardedVideo", "complete rewardedVideo Skipped"}},
        {AdUserAction::FailToShow,
         {"loaded rewardedVideo", "show failed rewardedVideo InternalError - The advert failed to show."}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.action));
        recorder->heard.clear();
        AdSimulator::setUserAction(c.action);
        loadThenShow("rewardedVideo");
        EXPECT_EQ(heard(), c.events);
        // However the advert ended, the screen must be free again before the next case loads.
        EXPECT_FALSE(AdSimulator::showing().fullScreen);
    }
    recorder->heard.clear();
    // The last case was a failed show, and NotReady here means that even a show that fails uses up
    // the loaded placement.
    FallbackAds::Show("rewardedVideo", *recorder);
    step();
    EXPECT_EQ(heard(), Events{"show failed rewardedVideo NotReady - The placement is not loaded."});
}

TEST_F(FallbackAdsTest, TheAdvertUpIsRecordedAndReportsATap) {
    start();
    // Two frames keep the advert up after one step, which leaves time to inspect it and tap it.
    AdSimulator::setShowFrames(2);
    FallbackAds::Load("video", *recorder);
    step();
    FallbackAds::Show("video", *recorder);
    step();
    // Must hold before the next lines reach through the optional value.
    ASSERT_TRUE(AdSimulator::showing().fullScreen);
    EXPECT_EQ(AdSimulator::showing().fullScreen->network, AdNetwork::Fallback);
    EXPECT_EQ(AdSimulator::showing().fullScreen->kind, AdKind::Interstitial);
    EXPECT_EQ(AdSimulator::showing().fullScreen->unit, "video");
    AdSimulator::tapFullScreen();
    step(2);
    EXPECT_EQ(heard(), (Events{"loaded video", "start video", "click video", "complete video Completed"}));
    // The advert has closed by now, so this tap has nothing to land on and the count stays at the
    // four events already heard.
    AdSimulator::tapFullScreen();
    step();
    EXPECT_EQ(heard().size(), 4u) << "no click once the advert is gone";

    FallbackAds::Load("video", *recorder);
    step();
    // With a single frame the advert closes before the tap can be reported, so the completion
    // stays the last event and no click follows it.
    AdSimulator::setShowFrames(1);
    FallbackAds::Show("video", *recorder);
    step();
    AdSimulator::tapFullScreen();  // reported after the advert has closed
    step();
    EXPECT_EQ(heard().back(), "complete video Completed");
}

TEST_F(FallbackAdsTest, AListenerThatIsGoneHearsNothing) {
    start();
    FallbackAds::Load("video", *recorder);
    // Destroys the listener between the request and its answer. The step must then pass without an
    // error line, since the answer has nobody to go to.
    Destroy(recorder->gameObject());
    step();
    EXPECT_TRUE(errorLines().empty());
    FallbackRecorder* next = nullptr;
    build([&] { next = &GameObject::create("next").AddComponent<FallbackRecorder>(); });
    // Shown without a new load: the earlier load belongs to the placement and not to the listener
    // that asked for it.
    FallbackAds::Show("video", *next);
    step(3);
    EXPECT_EQ(next->heard, (Events{"start video", "complete video Completed"}))
        << "the placement loaded on the network all the same";
}

}  // namespace
