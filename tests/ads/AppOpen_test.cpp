/*
 * Runs the app open advert component against a simulated network and compares the lines it logs,
 * in order. start() builds the component and gives it frames for the first load; comeBack() sends
 * the app to the background and forward again, which sets off the delayed show. Tests clear the
 * log to see just what follows. Load time, fill, show errors and closing are set on
 * AppOpenSimulator before the step they affect.
 */
#include <string>
#include <vector>

#include "ads/AppOpen.h"
#include "platform/services/AppOpenAd.h"
#include "platform/services/AppStateNotifier.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

const std::string kLoading = "Loading the app open ad.";
// One successful showing, in log order; the line for closing is not part of it.
const std::vector<std::string> kShowing = {
    "Showing app open ad.",
    "App open ad full screen content opened.",
    "App open ad recorded an impression.",
    "App open ad paid 1000 USD.",
};

// Loads count from 1, so number 2 in a log proves that a replacement was loaded.
std::string loadedLine(int loadNumber) {
    return "App open ad loaded with response : simulated response " + std::to_string(loadNumber) + " for unit-open";
}

class AppOpenTest : public WorldTest {
protected:
    // The advert component, started: the network initialised and the first load asked for.
    AppOpen& start() {
        AppOpen* appOpen = nullptr;
        build([&] {
            appOpen = &GameObject::create("appOpen").AddComponent<AppOpen>();
            // Set inside the build, before the frames that start the component, so the first load
            // already asks for this unit.
            appOpen->adUnitId = "unit-open";
        });
        step(3);
        return *appOpen;
    }

    void comeBack() {
        AppStateNotifier::background();
        // A frame after each change lets the component see both, not just the last one.
        step();
        AppStateNotifier::foreground();
        step();
    }
};

TEST_F(AppOpenTest, StartInitialisesTheNetworkThenLoadsAPortraitAdvert) {
    start();
    EXPECT_TRUE(AppOpenSimulator::initialized());
    EXPECT_EQ(logLines(), (std::vector<std::string>{kLoading, loadedLine(1)}));
    EXPECT_EQ(AppOpenSimulator::lastAdUnitId(), "unit-open");
    EXPECT_EQ(AppOpenSimulator::lastOrientation(), ScreenOrientation::Portrait);
}

TEST_F(AppOpenTest, ComingBackShowsTheAdvertAfterAFifthOfASecondAndLoadsTheNext) {
    start();
    clearLog();
    comeBack();
    EXPECT_EQ(logLines(), (std::vector<std::string>{"App State changed to : Background", "App State changed to : Foreground"}));
    // 0.15 s falls short of the 0.2 s delay; the further 0.2 s below brings the total to 0.35 s,
    // well past it.
    runFor(0.15f);
    EXPECT_EQ(AppOpenSimulator::adsShown(), 0);
    clearLog();
    runFor(0.2f);
    std::vector<std::string> expected = kShowing;
    expected.insert(expected.end(), {"App open ad full screen content closed.", kLoading, loadedLine(2)});
    EXPECT_EQ(logLines(), expected);
    EXPECT_TRUE(errorLines().empty());

    // The replacement can show at the next return.
    comeBack();
    runFor(0.3f);
    EXPECT_EQ(AppOpenSimulator::adsShown(), 2);
}

TEST_F(AppOpenTest, ComingBackWhileTheAdvertIsStillLoadingShowsNothing) {
    // Two seconds outlast the start frames and the quarter second below, so the load is still
    // pending when the show falls due. The error therefore appears after the delay, not at the
    // return.
    AppOpenSimulator::setLoadSeconds(2);
    start();
    comeBack();
    runFor(0.15f);
    EXPECT_TRUE(errorLines().empty());
    runFor(0.1f);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"App open ad is not ready yet."}));
    EXPECT_EQ(AppOpenSimulator::adsShown(), 0);
}

TEST_F(AppOpenTest, AFailedLoadIsNotRetried) {
    AppOpenSimulator::setFill(false);
    AppOpen& appOpen = start();
    runFor(5);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"app open ad failed to load an ad with error : No fill."}));
    // Five seconds passed without a second request.
    EXPECT_EQ(AppOpenSimulator::loadRequests(), 1);
    clearLog();
    appOpen.ShowAppOpenAd();
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"App open ad is not ready yet."}));
}

TEST_F(AppOpenTest, AnAdvertThatFailsToOpenIsReplaced) {
    AppOpenSimulator::setShowError("screen busy");
    AppOpen& appOpen = start();
    clearLog();
    appOpen.ShowAppOpenAd();
    step(2);
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"App open ad failed to open full screen content with error : screen busy"}));
    // The failed showing uses up the advert, so load 2 follows although nothing was closed.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Showing app open ad.", kLoading, loadedLine(2)}));
}

TEST_F(AppOpenTest, AClickOnTheAdvertIsLogged) {
    // Without this the simulator closes the advert by itself, and there would be nothing left to
    // click.
    AppOpenSimulator::setAutoClose(false);
    AppOpen& appOpen = start();
    appOpen.ShowAppOpenAd();
    step();
    clearLog();
    AppOpenSimulator::click();
    step();
    EXPECT_EQ(logLines(), (std::vector<std::string>{"App open ad was clicked."}));
    // Until the user closes it, the shown advert cannot show again.
    appOpen.ShowAppOpenAd();
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"App open ad is not ready yet."}));
}

TEST_F(AppOpenTest, ADestroyedComponentNoLongerListensToTheApp) {
    start();
    Destroy(*GameObject::Find("appOpen"));
    // Gives the removal a frame to finish before the app state changes.
    step();
    clearLog();
    comeBack();
    runFor(0.5f);
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
