/*
 * Drives app-open adverts through load, show, click and close against a simulator, checking which
 * events an advert reports and at which step. Answers arrive through callbacks as frames are
 * stepped, so a test asks, steps and then looks at what came. The fixture turns the advert's
 * events into strings in one list, which tests clear between phases. Simulator settings are shared
 * across the process, and tests set them before the request they are meant to affect.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AppOpenAd.h"
#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class AppOpenAdTest : public WorldTest {
protected:
    // Loads an advert and waits for the answer; empty with the error on a failed load.
    std::shared_ptr<AppOpenAd> load(const std::string& adUnitId = "unit-1") {
        // The callback writes to this local by reference, so use the helper only when the load
        // answers within the single step below.
        std::shared_ptr<AppOpenAd> loaded;
        AppOpenAd::Load(adUnitId, ScreenOrientation::Portrait, AdRequest{},
                        [&](std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error) {
                            loaded = ad;
                            // Assigned on each answer, so a success without an error also clears
                            // what an earlier failure left.
                            loadError = error;
                        });
        step();
        return loaded;
    }

    // Records every event of `ad` into `events`.
    void listen(AppOpenAd& ad) {
        // The handlers capture the fixture and not the advert, so they do not keep it alive; the
        // test that drops its last reference depends on this.
        ad.OnAdPaid = [this](AdValue v) { events.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode); };
        ad.OnAdImpressionRecorded = [this] { events.push_back("impression"); };
        ad.OnAdClicked = [this] { events.push_back("clicked"); };
        ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad.OnAdFullScreenContentFailed = [this](std::string e) { events.push_back("failed: " + e); };
    }

    std::optional<std::string> loadError;
    std::vector<std::string> events;
};

TEST_F(AppOpenAdTest, InitialisationCompletesAtTheCallbackStage) {
    bool done = false;
    AppOpenAd::InitializeSdk([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_FALSE(AppOpenSimulator::initialized());
    step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(AppOpenSimulator::initialized());
}

TEST_F(AppOpenAdTest, ALoadFillsOrFailsAndRecordsWhatWasAsked) {
    std::shared_ptr<AppOpenAd> ad = load("unit-7");
    ASSERT_TRUE(ad);
    EXPECT_FALSE(loadError);
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_EQ(ad->GetResponseInfo(), "simulated response 1 for unit-7");
    EXPECT_EQ(AppOpenSimulator::lastAdUnitId(), "unit-7");
    EXPECT_EQ(AppOpenSimulator::lastOrientation(), ScreenOrientation::Portrait);

    AppOpenSimulator::setFill(false);
    EXPECT_FALSE(load());
    EXPECT_EQ(loadError, "No fill.");
    EXPECT_EQ(AppOpenSimulator::loadRequests(), 2);
}

TEST_F(AppOpenAdTest, ALoadTakesTheLoadTime) {
    AppOpenSimulator::setLoadSeconds(1);
    bool answered = false;
    AppOpenAd::Load("unit", ScreenOrientation::Portrait, AdRequest{},
                    [&](std::shared_ptr<AppOpenAd>, std::optional<std::string>) { answered = true; });
    // 0.9 s falls short of the 1 s load time; the further 0.2 s makes 1.1 s and passes it.
    runFor(0.9f);
    EXPECT_FALSE(answered);
    runFor(0.2f);
    EXPECT_TRUE(answered);
}

TEST_F(AppOpenAdTest, AShownAdvertOpensThenTheUserClosesItAtTheNextStage) {
    std::shared_ptr<AppOpenAd> ad = load();
    listen(*ad);
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1000 USD"}));
    EXPECT_TRUE(AppOpenSimulator::onScreen());
    step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(AppOpenSimulator::onScreen());
    EXPECT_EQ(AppOpenSimulator::adsShown(), 1);

    events.clear();
    ad->Show();  // an advert shows once
    // The second step leaves room for a late event, so the one failure is known to be all that is
    // reported.
    step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: the advert cannot be shown again"}));
    EXPECT_EQ(AppOpenSimulator::adsShown(), 1);
}

TEST_F(AppOpenAdTest, WithoutAutoCloseTheAdvertStaysUntilTheUserActs) {
    AppOpenSimulator::setAutoClose(false);
    std::shared_ptr<AppOpenAd> ad = load();
    listen(*ad);
    ad->Show();
    step(10);
    EXPECT_TRUE(AppOpenSimulator::onScreen());
    // Drops the opening events so that the last comparison covers just the click and the close.
    events.clear();
    AppOpenSimulator::click();
    step();
    AppOpenSimulator::close();
    step();
    EXPECT_FALSE(AppOpenSimulator::onScreen());
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "closed"}));
}

TEST_F(AppOpenAdTest, AShowErrorFailsToOpenOnce) {
    AppOpenSimulator::setShowError("screen busy");
    std::shared_ptr<AppOpenAd> first = load();
    listen(*first);
    first->Show();
    step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: screen busy"}));
    EXPECT_FALSE(first->CanShowAd());
    EXPECT_EQ(AppOpenSimulator::adsShown(), 0);

    events.clear();
    // The error is neither set again nor cleared here: the first failed show used it up.
    std::shared_ptr<AppOpenAd> second = load();
    listen(*second);
    second->Show();
    step();
    EXPECT_EQ(events.front(), "opened");
}

TEST_F(AppOpenAdTest, DestroyedOrDroppedAdvertsHearNothingMore) {
    AppOpenSimulator::setAutoClose(false);
    std::shared_ptr<AppOpenAd> destroyed = load();
    listen(*destroyed);
    destroyed->Show();
    // Comes before any step, while the show's events are still undelivered; the steps below would
    // bring them if the advert could still report.
    destroyed->Destroy();
    EXPECT_FALSE(destroyed->CanShowAd());
    EXPECT_FALSE(AppOpenSimulator::onScreen());
    step(3);
    EXPECT_TRUE(events.empty());

    std::shared_ptr<AppOpenAd> dropped = load();
    listen(*dropped);
    dropped->Show();
    // Releases the last reference with the show still pending, which must free the screen as well
    // as silence the events.
    dropped.reset();
    step(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(AppOpenSimulator::onScreen());
}

TEST_F(AppOpenAdTest, AProcessResetRestoresTheDefaultsAndDropsPendingAnswers) {
    AppOpenSimulator::setFill(false);
    AppOpenSimulator::setLoadSeconds(5);
    bool answered = false;
    AppOpenAd::Load("unit", ScreenOrientation::LandscapeLeft, AdRequest{},
                    [&](std::shared_ptr<AppOpenAd>, std::optional<std::string>) { answered = true; });
    ProcessState::resetAll();
    // Outlasts the 5 s load time, so an answer that survived the reset would have arrived.
    runFor(6);
    EXPECT_FALSE(answered);
    EXPECT_EQ(AppOpenSimulator::loadRequests(), 0);
    // Filling within one step shows that both the refused fill and the 5 s load time are back to
    // their defaults.
    EXPECT_TRUE(load());
}

}  // namespace
