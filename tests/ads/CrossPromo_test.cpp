// The cross-promotion loader and its views against a real HTTP server on the loopback address.
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/CrossPromo.h"
#include "ads/CrossPromoScript.h"
#include "ads/CrossPromotionAd.h"
#include "frontend/StoreListing.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Network.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::HttpRoute;
using wl::test::LocalHttpServer;

namespace {

// Built from the store listing's own constants, so titles with this link still count as this app's
// if either constant changes.
const std::string kOwnLink = std::string(StoreListing::kStorePrefix) + std::string(StoreListing::kPackageIdentifier);

// One flat colour throughout; its blue value of 200 is what the view test looks for as 200 / 255.
std::string png(int width, int height) { return test::encodePng(width, height, 4, test::filled(width, height, {0, 90, 200, 255})); }

// Sets up a loader scene and a menu scene against a local server. Splash creates the CrossPromo
// loader; Menu creates view0, view1 and view2, one for each advert shape. The scene functions run
// when a scene is loaded, so a test can change a route or feedUrl first and the loader picks it
// up.
class CrossPromoTest : public test::WorldTest {
protected:
    // Table tests call this again for each case. It puts the default routes and scenes back, but
    // feedUrl is a member and keeps whatever the test last gave it.
    void SetUp() override {
        WorldTest::SetUp();
        // Pictures of different sizes, so that a view's size tells which one it shows.
        server.route("/banner.png", {.body = png(32, 8)});
        server.route("/interstitial.png", {.body = png(12, 20)});
        server.route("/native.png", {.body = png(16, 16)});
        // Begins with the PNG signature but has no image data after it, so the download succeeds
        // and the decoding fails.
        server.route("/corrupt.png", {.body = "\x89PNG\r\n\x1a\nnot really a picture"});
        server.route("/broken.png", {.status = 500, .body = "oops"});
        server.route("/feed.json", {.body = feed({title("Cat Cafe", "https://store.example/apps/cat-cafe")})});
        SceneManager::registerScene("Splash", [this] {
            GameObject& loader = GameObject::create("CrossPromo");
            CrossPromo& promo = loader.AddComponent<CrossPromo>();
            promo.url = feedUrl;
            // Tight limits keep the failure cases quick: an unanswered request ends after half a
            // second, and the 5002-byte body in the failure table is over the 4000-byte bound.
            promo.limits.totalTimeoutSeconds = 0.5;
            promo.limits.maxBytes = 4000;
        });
        SceneManager::registerScene("Menu", [this] {
            GameObject& canvas = GameObject::create("Canvas");
            canvas.AddComponent<Canvas>();
            for (int kind = 0; kind < 3; ++kind) {
                GameObject& view = GameObject::create("view" + std::to_string(kind), &canvas);
                view.AddComponent<UIRect>();
                view.AddComponent<Image>();
                view.AddComponent<Button>();
                // The number is both the shape and the view's name: 0 banner, 1 interstitial, 2
                // native.
                view.AddComponent<CrossPromotionAd>().adType = static_cast<AdType>(kind);
            }
        });
    }

    // The id and link go into the JSON unescaped, so they must not contain quotes or backslashes.
    // Only the banner address can be varied, which lets a test break view 0 and leave the other
    // two with good pictures.
    std::string title(const std::string& id, const std::string& link, const std::string& banner = "/banner.png") {
        return R"({"GameId": ")" + id + R"(", "GameLink": ")" + link + R"(", "Banner": ")" + server.url(banner) +
               R"(", "Interstitial": ")" + server.url("/interstitial.png") + R"(", "Native": ")" +
               server.url("/native.png") + R"("})";
    }
    static std::string feed(const std::vector<std::string>& titles) {
        std::string items;
        for (const std::string& t : titles) items += (items.empty() ? "" : ", ") + t;
        return R"({"Items": [)" + items + "]}";
    }

    // Frames with a little real time between them, so the server's thread can answer.
    void runUntil(const std::function<bool()>& done, int limitFrames = 1500) {
        // The frame limit makes a stuck download end in a failed expectation instead of a hang. At
        // a millisecond or more each, 1500 frames last at least 1.5 s, longer than the loader's
        // half-second timeout.
        for (int i = 0; i < limitFrames && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Lets components start their downloads, then waits for all of them.
    void settle() {
        // This frame has to come first: until a component has sent its request nothing is in
        // flight, and the wait below would end at once.
        step();
        runUntil([] { return HttpClient::shared().inFlight() == 0; });
        step(2);
    }

    // Launch at the start scene, let the feed arrive, then open the menu with its views.
    void launchAndOpenMenu() {
        SceneManager::loadNow("Splash");
        settle();
        // The loader outlives its scene, so CrossPromo::ins still holds the titles when the views
        // start here.
        SceneManager::loadNow("Menu");
        settle();
    }

    static CrossPromotionAd& view(int kind) {
        return *GameObject::Find("view" + std::to_string(kind))->GetComponent<CrossPromotionAd>();
    }
    // The icon's alpha and the button have to agree. A view that is visible but cannot be pressed,
    // or the reverse, counts as neither shown nor hidden and fails both checks.
    static bool shows(CrossPromotionAd& v) { return v.Icon->color.a == 1.0f && v.button->canBePressed(); }
    static bool hidden(CrossPromotionAd& v) { return v.Icon->color.a == 0.0f && !v.button->canBePressed(); }
    static Vec2 size(CrossPromotionAd& v) { return UIRect::on(v.gameObject()).sizeDelta; }

    LocalHttpServer server;
    // Has to stay below `server`: members are initialised in the order of declaration, and this
    // one asks the server for its address.
    std::string feedUrl = server.url("/feed.json");
};

TEST_F(CrossPromoTest, AGoodFeedFillsEachViewWithThePictureOfItsShapeAndATapOpensTheTitle) {
    launchAndOpenMenu();
    ASSERT_TRUE(CrossPromo::ins->isloaded);
    ASSERT_EQ(CrossPromo::ins->loadedGames.size(), 1u);
    EXPECT_EQ(CrossPromo::ins->loadedGames[0].GameId, "Cat Cafe");

    const std::vector<Vec2> sizes = {{32, 8}, {12, 20}, {16, 16}};  // banner, interstitial, native
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        CrossPromotionAd& v = view(kind);
        EXPECT_TRUE(shows(v));
        EXPECT_EQ(size(v), sizes[static_cast<std::size_t>(kind)]);
        // The Image that the menu scene put on the view must be gone, since the picture is drawn
        // through Icon.
        EXPECT_FALSE(v.gameObject().GetComponent<Image>());
        EXPECT_NEAR(v.Icon->texture->color.b, 200 / 255.0f, 1e-4);  // drawn in the picture's colour
        ASSERT_TRUE(v.currentGame);
        EXPECT_EQ(v.currentGame->GameId, "Cat Cafe");
    }
    EXPECT_TRUE(view(2).button->press());
    // The feed's link is opened with a referrer suffix added, so it does not equal the address in
    // the feed.
    EXPECT_EQ(Application::openedUrls().back(), "https://store.example/apps/cat-cafe&referrer=utm_source=Marbleway");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CrossPromoTest, ThisAppsOwnTitleIsNeverChosen) {
    // The one foreign title stands between two own ones, so a choice that skipped own titles at
    // just one end of the list would be caught.
    server.route("/feed.json", {.body = feed({title("Whisker Lane", kOwnLink), title("Dog Days", "https://store.example/apps/dog-days"),
                                              title("Whisker Lane again", kOwnLink)})});
    SceneManager::loadNow("Splash");
    settle();
    // All three titles are kept after loading; the own ones are passed over when LoadGame picks.
    ASSERT_EQ(CrossPromo::ins->loadedGames.size(), 3u);
    for (int pick = 0; pick < 50; ++pick) EXPECT_EQ(CrossPromo::ins->LoadGame()->GameId, "Dog Days");
}

TEST_F(CrossPromoTest, TheOtherTitlesAreAllPicked) {
    server.route("/feed.json", {.body = feed({title("A", "https://a.example/a"), title("B", "https://b.example/b"),
                                              title("C", "https://c.example/c")})});
    SceneManager::loadNow("Splash");
    settle();
    std::set<std::string> picked;
    // If the three are equally likely, the chance that 200 picks miss a given one is (2/3)^200,
    // about 6e-36, so the random choice does not make this test flaky.
    for (int pick = 0; pick < 200; ++pick) picked.insert(CrossPromo::ins->LoadGame()->GameId);
    EXPECT_EQ(picked, (std::set<std::string>{"A", "B", "C"}));
}

// Every failure leaves the views invisible and inert, and the menu running.
TEST_F(CrossPromoTest, AFeedThatGivesNoTitleLeavesTheViewsInvisible) {
    struct Case {
        const char* what;
        HttpRoute route;
        const char* line;  // logged by the loader
        bool loaded;
    };
    // A readable feed without a usable title still counts as loaded, while a failed request or
    // text that cannot be parsed does not. A null line means that no log text is checked for that
    // case.
    const std::vector<Case> cases = {
        {"an empty feed", {.body = R"({"Items": []})"}, nullptr, true},
        {"a feed without Items", {.body = "{}"}, nullptr, true},
        {"only this game", {.body = feed({title("Whisker Lane", kOwnLink)})}, nullptr, true},
        {"a server error", {.status = 500, .body = "down"}, ": Error: HTTP 500", false},
        {"a feed that never answers", {.answers = false}, ": Error: timed out", false},
        {"a body over the bound", {.body = std::string(5000, ' ') + "{}"}, ": Error: body too large", false},
        {"an empty body", {.body = ""}, ": Error: ", false},
        {"text that is not JSON", {.body = "<html>moved</html>"}, nullptr, false},
        {"a number too large for a double", {.body = R"({"Items": [{"GameId": 1e400}]})"}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new world, or the loader of the case before would still be there with
        // its result.
        SetUp();
        server.route("/feed.json", c.route);
        launchAndOpenMenu();
        EXPECT_EQ(CrossPromo::ins->isloaded, c.loaded);
        if (c.line) {
            EXPECT_TRUE(logged(c.line));
        }
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_TRUE(hidden(view(kind)));
            EXPECT_FALSE(view(kind).currentGame);
            view(kind).GameLink();  // a tap with no title does nothing
        }
        EXPECT_TRUE(Application::openedUrls().empty());
        // Some further frames, so that trouble arising after the downloads would show as well.
        step(10);
        EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    }
}

TEST_F(CrossPromoTest, APictureThatFailsLeavesItsViewInvisible) {
    struct Case {
        const char* picture;
        const char* line;
    };
    // Three ways to fail: bytes that do not decode, a server error, and a path without a route,
    // which the server answers with 404.
    for (Case c : {Case{"/corrupt.png", "cannot decode picture: "}, Case{"/broken.png", "HTTP 500"},
                   Case{"/missing.png", "HTTP 404"}}) {
        const char* picture = c.picture;
        SCOPED_TRACE(picture);
        SetUp();
        server.route("/feed.json", {.body = feed({title("Cat Cafe", "https://store.example/apps/cat-cafe", picture)})});
        launchAndOpenMenu();
        EXPECT_TRUE(hidden(view(0)));
        EXPECT_FALSE(view(0).button->press());
        EXPECT_TRUE(shows(view(1)));  // the other shapes have good pictures
        bool reported = false;
        // Only the start of a line is compared, as the text after it can differ.
        for (const std::string& line : logLines()) reported = reported || line.starts_with(c.line);
        EXPECT_TRUE(reported);
    }
}

TEST_F(CrossPromoTest, OnlyWebAddressesAreFetched) {
    // First the feed address itself has a forbidden scheme; the second half has a good feed that
    // names a local file as its picture.
    feedUrl = "file:///etc/passwd";
    launchAndOpenMenu();
    EXPECT_FALSE(CrossPromo::ins->isloaded);
    EXPECT_TRUE(logged(": Error: unsupported scheme: file"));

    SetUp();
    feedUrl = server.url("/feed.json");
    server.route("/feed.json", {.body = feed({R"({"GameId": "Odd", "GameLink": "https://a.example/a", "Banner": "file:///etc/hosts"})"})});
    launchAndOpenMenu();
    EXPECT_TRUE(hidden(view(0)));
    EXPECT_TRUE(logged("unsupported scheme: file"));
}

TEST_F(CrossPromoTest, WithoutInternetNoRequestIsSent) {
    Network::setReachable(false);
    launchAndOpenMenu();
    // One line for each of the two scene loads, as each tries to fetch the feed.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"No Internet Connection", "No Internet Connection"}));
    EXPECT_EQ(server.connectionsAccepted(), 0);
    EXPECT_TRUE(hidden(view(0)));

    // Back online, the next scene load fetches.
    Network::setReachable(true);
    SceneManager::loadNow("Menu");
    settle();
    EXPECT_TRUE(CrossPromo::ins->isloaded);
    // The single connection is the feed. The menu's views started before it arrived, so they had
    // no title and asked for no pictures.
    EXPECT_EQ(server.connectionsAccepted(), 1);
}

TEST_F(CrossPromoTest, OneFetchAtATimeAndNoneOnceLoaded) {
    // A feed that does not answer keeps the first fetch in flight while two more scenes load;
    // settle() then waits for it to time out.
    server.route("/feed.json", {.answers = false});
    SceneManager::loadNow("Splash");
    step();
    SceneManager::loadNow("Menu");
    step();
    SceneManager::loadNow("Menu");
    settle();
    EXPECT_EQ(server.connectionsAccepted(), 1);

    server.route("/feed.json", {.body = feed({title("Cat Cafe", "https://store.example/apps/cat-cafe")})});
    SceneManager::loadNow("Menu");  // the failed fetch is tried again
    settle();
    ASSERT_TRUE(CrossPromo::ins->isloaded);
    // Taken after the feed has arrived, so that the difference below covers the last scene load
    // alone.
    const int afterLoad = server.connectionsAccepted();

    SceneManager::loadNow("Menu");
    settle();
    // Only the views' pictures: no second request for the feed.
    EXPECT_EQ(server.connectionsAccepted(), afterLoad + 3);
}

TEST_F(CrossPromoTest, ASecondLoaderGoesAndTheFirstSurvivesSceneLoads) {
    SceneManager::loadNow("Splash");
    // Remembered before the second Splash load, which creates another loader, to tell which of the
    // two is kept.
    CrossPromo* first = CrossPromo::ins.get();
    settle();
    SceneManager::loadNow("Splash");
    // Gives the surplus loader a frame to be removed before the count.
    step();
    EXPECT_EQ(CrossPromo::ins.get(), first);
    EXPECT_EQ(FindObjectsOfType<CrossPromo>().size(), 1u);
}

TEST_F(CrossPromoTest, LinksFromTheFeedOpenOnlyOnTheWebOrInTheStore) {
    struct Case {
        const char* link;
        bool opened;
    };
    // The upper-case HTTP entry checks that the scheme is compared without regard to case; the
    // last entry has no scheme at all.
    for (Case c : {Case{"https://store.example/apps/cat-cafe", true}, Case{"HTTP://store.example/x", true},
                   Case{"market://details?id=cat.cafe", true}, Case{"javascript:alert(1)", false},
                   Case{"file:///etc/passwd", false}, Case{"intent://x#Intent;end", false}, Case{"no scheme", false}}) {
        SCOPED_TRACE(c.link);
        SetUp();
        server.route("/feed.json", {.body = feed({title("Odd", c.link)})});
        launchAndOpenMenu();
        // The press succeeds even for a refused link, because the view does show a title; the
        // refusal comes when the link is to be opened.
        ASSERT_TRUE(view(0).button->press());
        EXPECT_EQ(Application::openedUrls().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(loggedError("cross promotion: not opening"), !c.opened);
    }
}

TEST_F(CrossPromoTest, TheFeedAddressComesFromTheCommandLineTheEnvironmentOrTheBuild) {
    // Builds a new loader each time, because a loader takes its address when it is created and
    // later settings do not show in an existing one.
    auto newLoaderUrl = [this] {
        std::string url;
        build([&] { url = GameObject::create("loader").AddComponent<CrossPromo>().url; });
        return url;
    };
    // Expects WHISKER_FEED to be unset on entry; a value from the surrounding shell would make
    // this line fail.
    EXPECT_EQ(newLoaderUrl(), "https://promo.whisker-lane.example/feed.json");
    setenv("WHISKER_FEED", "http://127.0.0.1:9/env.json", 1);
    EXPECT_EQ(newLoaderUrl(), "http://127.0.0.1:9/env.json");
    CrossPromo::useFeedAddress("http://127.0.0.1:9/option.json");
    // The environment variable is still set here, so this also shows that the command line's
    // address goes before it.
    EXPECT_EQ(newLoaderUrl(), "http://127.0.0.1:9/option.json");
    // Both settings outlast the loaders and would reach later tests in the same process, so they
    // are undone here.
    CrossPromo::useFeedAddress("");
    unsetenv("WHISKER_FEED");
}

TEST_F(CrossPromoTest, TheFixedPromotionButtonOpensItsLink) {
    // No loader or feed exists in this test, so the link cannot come from either.
    build([] { GameObject::create("more").AddComponent<CrossPromoScript>().ShowCrossPromoAD(); });
    EXPECT_EQ(Application::openedUrls().back(), "https://store.example/developer/whisker-lane-games");
}

}  // namespace
