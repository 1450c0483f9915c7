// Downloads awaited by a routine through the engine's frame, against a local server.
#include "platform/net/HttpClient.h"
#include "platform/net/JsonReader.h"
#include "platform/net/Picture.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::HttpRoute;
using wl::test::LocalHttpServer;
using wl::test::WorldTest;

namespace {

struct Promo {
    std::string title;
    int rank = 0;
    // JsonReader matches keys to the member names listed here, so "title" and "rank" in the served
    // JSON must be spelled the same.
    template <class V>
    void visit(V& v) {
        FIELD(title);
        FIELD(rank);
    }
};

class Fetcher : public Component {
    WL_COMPONENT(Fetcher)
public:
    // Empty means the fetch is still running. runUntilDone() waits on this, so it must be cleared
    // before another fetch starts.
    std::string outcome;
    Promo promo;
    int pictureWidth = 0;

    enum class Kind { Json, Picture };

    // Downloads `url` in a routine and reads the body as the kind asked for.
    Routine fetch(std::string url, Kind kind) {
        // The request lives in the routine's own frame, held by this variable and by the lambda's
        // copy. Destroying a suspended routine therefore lets go of both, which is what ends a
        // download when its owner is deactivated.
        auto request = HttpClient::shared().get(url, shortLimits());
        auto arrived = [request] { return request->done(); };
        co_await Until(arrived);
        // Failed transfers stop here, so neither reader below sees the body of an error reply.
        if (!request->ok()) {
            outcome = "error: " + request->error();
            co_return;
        }
        std::string error;
        if (kind == Kind::Json) {
            outcome = JsonReader::fill(request->body(), promo, error) ? "json" : "bad json: " + error;
        } else if (auto picture = decodePicture(request->body(), &error)) {
            outcome = "picture";
            pictureWidth = picture->width;
        } else {
            outcome = "bad picture: " + error;
        }
    }

    static HttpOptions shortLimits() {
        HttpOptions options;
        // Small enough for the failure tests to be quick: /slow runs out after 0.3 s, and the 5000
        // bytes of /huge pass the cap of 1000.
        options.totalTimeoutSeconds = 0.3;
        options.maxBytes = 1000;
        return options;
    }
};

class DownloadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] { fetcher = &GameObject::create("promo").AddComponent<Fetcher>(); });
        server.route("/promo.json", {.body = R"({"title": "Cat Cafe", "rank": 2})"});
        server.route("/icon.png", {.body = test::encodePng(3, 2, 4, test::filled(3, 2, {255, 0, 0, 255}))});
        server.route("/slow", {.answers = false});
        server.route("/huge", {.body = std::string(5000, 'x')});
    }
    // Frames with a little real time between them, so the server's thread can answer.
    void runUntilDone() {
        // The sleeps alone add up to at least 2 s, well beyond the 0.3 s time-out, so a working
        // fetch ends before the loop gives up.
        for (int i = 0; i < 2000 && fetcher->outcome.empty(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    LocalHttpServer server;
    Fetcher* fetcher = nullptr;
};

TEST_F(DownloadTest, JsonArrivesInARoutineAndFillsARecord) {
    fetcher->StartCoroutine(fetcher->fetch(server.url("/promo.json"), Fetcher::Kind::Json));
    runUntilDone();
    EXPECT_EQ(fetcher->outcome, "json");
    EXPECT_EQ(fetcher->promo.title, "Cat Cafe");
    EXPECT_EQ(fetcher->promo.rank, 2);
}

TEST_F(DownloadTest, PictureArrivesInARoutineAndDecodes) {
    fetcher->StartCoroutine(fetcher->fetch(server.url("/icon.png"), Fetcher::Kind::Picture));
    runUntilDone();
    EXPECT_EQ(fetcher->outcome, "picture");
    EXPECT_EQ(fetcher->pictureWidth, 3);
}

TEST_F(DownloadTest, FailuresEndTheRoutineWithAnError) {
    struct Case {
        const char* path;
        const char* outcome;
    };
    // No route is registered for /missing, so the server's own 404 is what comes back.
    for (Case c : {Case{"/slow", "error: timed out"}, Case{"/missing", "error: HTTP 404"},
                   Case{"/huge", "error: body too large"}}) {
        fetcher->outcome.clear();
        fetcher->StartCoroutine(fetcher->fetch(server.url(c.path), Fetcher::Kind::Json));
        runUntilDone();
        EXPECT_EQ(fetcher->outcome, c.outcome) << c.path;
    }
    // The routines have finished and released their requests, so nothing may linger in the client
    // that other code shares.
    EXPECT_EQ(HttpClient::shared().inFlight(), 0u);
}

TEST_F(DownloadTest, DeactivatingTheOwnerDropsItsDownload) {
    fetcher->StartCoroutine(fetcher->fetch(server.url("/slow"), Fetcher::Kind::Json));
    // Lets a frame pass while the request waits. /slow never answers and 0.3 s have not gone by,
    // so the zero below has to come from the deactivation.
    step();
    fetcher->gameObject().SetActive(false);
    EXPECT_EQ(HttpClient::shared().inFlight(), 0u);
}

}  // namespace
