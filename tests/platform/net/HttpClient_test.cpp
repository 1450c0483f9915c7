/*
 * Runs the HTTP client against a small server on the loopback address. A request starts with get()
 * and moves on when its client is polled, which pollUntil() does frame by frame; the outcome is
 * then read from the request itself. Bad URLs, foreign schemes and a missing network end a request
 * inside get(), before any poll. The server's connection counts show what really went over the
 * wire, and the last tests cover a transfer ending because its request is dropped, its client is
 * destroyed or everything is cancelled.
 */
#include "platform/net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/Fields.h"
#include "platform/net/JsonReader.h"
#include "platform/net/Network.h"
#include "platform/net/Picture.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

using namespace wl;
using namespace wl::test;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Has to equal the client's default maxBytes: /huge is one byte longer and is fetched with default
// options, expecting to be refused.
constexpr std::size_t kDefaultCap = 8 * 1024 * 1024;
const std::string kPromosJson = R"({"promos": [{"title": "Yarn Run", "picture": "/cat.png"}]})";

struct Promo {
    std::string title;
    std::string picture;
    template <class V>
    void visit(V& v) {
        FIELD(title);
        FIELD(picture);
    }
};

// Shows that filling goes down into lists of records: each array element is read through Promo's
// own visit.
struct PromoList {
    std::vector<Promo> promos;
    template <class V>
    void visit(V& v) {
        FIELD(promos);
    }
};

HttpOptions quickTimeOut() {
    HttpOptions options;
    options.connectTimeoutSeconds = 0.3;
    options.totalTimeoutSeconds = 0.3;
    return options;
}

HttpOptions capAt(std::size_t bytes) {
    HttpOptions options;
    options.maxBytes = bytes;
    return options;
}

// A loopback port with nothing listening on it.
int closedPort() {
    // Binding with port 0 lets the system pick a free port, and getsockname() then tells which
    // one. The socket is closed without ever listening, so a connection to that port is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("/promos.json", {.body = kPromosJson});
        server.route("/cat.png", {.body = picture});
        server.route("/broken", {.status = 500, .body = "oops"});
        server.route("/hang", {.answers = false});
        // Sent without a length, so the client can only notice the excess by counting bytes as
        // they come.
        server.route("/huge", {.body = std::string(kDefaultCap + 1, 'x'), .lengthless = true});
        // The opposite case: a single byte is sent, but the announced length is already over the
        // cap, so the header must be enough to refuse it.
        server.route("/huge-announced", {.body = "x", .announcedLength = kDefaultCap + 1});
        server.route("/thousand", {.body = std::string(1000, 't')});
        server.route("/thousand-streamed", {.body = std::string(1000, 't'), .lengthless = true});
        server.route("/old", {.status = 302, .headers = "Location: /promos.json\r\n"});
        server.route("/to-file", {.status = 302, .headers = "Location: file:///etc/hostname\r\n"});
        // Points back at this server, so a client that did follow the redirect would show up as an
        // extra accepted connection.
        server.route("/to-ftp", {.status = 302, .headers = "Location: ftp://127.0.0.1:" + std::to_string(server.port()) + "/\r\n"});
        server.route("/loop", {.status = 302, .headers = "Location: /loop\r\n"});
    }
    // Reachability is global, so a test that turned it off must not leave it off for the next one.
    void TearDown() override { Network::setReachable(true); }

    // Runs frames (poll, then a millisecond) until the condition holds; bounded.
    template <class Condition>
    bool pollUntil(Condition condition, HttpClient& polled) {
        // Gives up after 3000 frames, at least 3 s, which leaves room for the 0.3 s time-outs.
        for (int frame = 0; frame < 3000 && !condition(); ++frame) {
            polled.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    template <class Condition>
    bool pollUntil(Condition condition) {
        return pollUntil(condition, client);
    }
    bool finish(const std::shared_ptr<HttpRequest>& request) {
        return pollUntil([&] { return request->done(); });
    }

    // Members are initialised in the order declared, so pixels must stay above the picture encoded
    // from them. Destruction runs backwards, so the client closes its transfers before the server
    // goes away.
    const std::vector<unsigned char> pixels = filled(4, 3, {10, 200, 30, 255});
    const std::string picture = encodePng(4, 3, 4, pixels);
    LocalHttpServer server;
    HttpClient client;
};

}  // namespace

TEST_F(HttpClientTest, JsonArrivesAndFillsRecords) {
    auto request = client.get(server.url("/promos.json"));
    // Starting a request does not wait for it; the transfer needs polls to finish.
    EXPECT_FALSE(request->done());
    ASSERT_TRUE(finish(request));

    ASSERT_TRUE(request->ok()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), kPromosJson);
    EXPECT_THAT(request->error(), IsEmpty());
    PromoList list;
    std::string error;
    ASSERT_TRUE(JsonReader::fill(request->body(), list, error)) << error;
    ASSERT_EQ(list.promos.size(), 1u);
    EXPECT_EQ(list.promos[0].title, "Yarn Run");
    EXPECT_EQ(list.promos[0].picture, "/cat.png");
}

// Scripted play settles: whatever the network's speed, results are there after one poll, and a
// transfer that never answers ends at its own time-out within that poll.
TEST_F(HttpClientTest, ASettlingPollFinishesEveryTransferItRuns) {
    // The switch is static and affects every client, so it is turned off again right after the one
    // poll under test.
    HttpClient::setSettling(true);
    HttpOptions quick;
    quick.totalTimeoutSeconds = 0.3;
    auto answered = client.get(server.url("/thousand"));
    auto hanging = client.get(server.url("/hang"), quick);
    client.poll();
    HttpClient::setSettling(false);
    EXPECT_TRUE(answered->done() && answered->ok()) << answered->error();
    EXPECT_TRUE(hanging->done());
    EXPECT_FALSE(hanging->ok());
}

TEST_F(HttpClientTest, PictureArrivesAndDecodes) {
    auto request = client.get(server.url("/cat.png"));
    ASSERT_TRUE(finish(request));
    ASSERT_TRUE(request->ok()) << request->error();

    std::string error;
    std::optional<Picture> decoded = decodePicture(request->body(), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->height, 3);
    // PNG is lossless, so the pixels must match byte for byte and not just roughly.
    EXPECT_EQ(decoded->rgba, pixels);
}

TEST_F(HttpClientTest, FollowsRedirects) {
    auto request = client.get(server.url("/old"));
    ASSERT_TRUE(finish(request));
    ASSERT_TRUE(request->ok()) << request->error();
    // The status belongs to the last reply, not to the 302 that led there.
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), kPromosJson);
}

TEST_F(HttpClientTest, FailuresEndWithAReadableError) {
    HttpOptions threeRedirects;
    threeRedirects.maxRedirects = 3;
    // The status tells how far a transfer came: 0 when no reply arrived, 200 when the headers were
    // fine and the body then broke the cap, 302 when the redirect limit ended the chain. The body
    // is empty in all of these, even for /broken, whose reply carries "oops".
    struct Case {
        const char* path;
        HttpOptions options;
        const char* error;
        int status;
    };
    const Case cases[] = {
        {"/missing", {}, "HTTP 404", 404},
        {"/broken", {}, "HTTP 500", 500},
        {"/hang", quickTimeOut(), "timed out", 0},
        {"/huge", {}, "body too large", 200},
        {"/huge-announced", {}, "body too large", 200},
        {"/loop", threeRedirects, "Maximum (3) redirects followed", 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = client.get(server.url(c.path), c.options);
        ASSERT_TRUE(finish(request));
        EXPECT_FALSE(request->ok());
        EXPECT_THAT(request->error(), HasSubstr(c.error));
        EXPECT_EQ(request->status(), c.status);
        EXPECT_EQ(request->body().size(), 0u);
    }
    EXPECT_EQ(client.inFlight(), 0u);
}

// curl would follow a redirect to ftp by itself, here to our own port.
TEST_F(HttpClientTest, RedirectsMayNotLeaveHttp) {
    for (const char* path : {"/to-file", "/to-ftp"}) {
        SCOPED_TRACE(path);
        auto request = client.get(server.url(path));
        ASSERT_TRUE(finish(request));
        EXPECT_FALSE(request->ok());
        EXPECT_THAT(request->error(), HasSubstr("not supported or disabled"));
    }
    // One connection for each path's first reply. A third would mean that the ftp redirect had
    // been followed to this port.
    EXPECT_EQ(server.connectionsAccepted(), 2);
}

TEST_F(HttpClientTest, RefusedConnectionGivesCurlsMessage) {
    auto request = client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/promos.json");
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->ok());
    EXPECT_THAT(request->error(), HasSubstr("connect"));
}

// The cap is the largest body accepted, whether its size is announced or only seen.
TEST_F(HttpClientTest, SizeCapAllowsExactlyTheCap) {
    struct Case {
        const char* path;
        std::size_t cap;
        bool ok;
    };
    // The body is 1000 bytes, so a cap of 1000 must pass and 999 must fail, with and without a
    // Content-Length. A refused body is dropped whole, not cut to the cap.
    const Case cases[] = {
        {"/thousand", 1000, true},
        {"/thousand", 999, false},
        {"/thousand-streamed", 1000, true},
        {"/thousand-streamed", 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        auto request = client.get(server.url(c.path), capAt(c.cap));
        ASSERT_TRUE(finish(request));
        EXPECT_EQ(request->ok(), c.ok) << request->error();
        EXPECT_EQ(request->body().size(), c.ok ? 1000u : 0u);
        EXPECT_EQ(request->error(), c.ok ? "" : "body too large");
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsEverReachTheNetwork) {
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    struct Case {
        std::string url;
        const char* error;
    };
    // The first four are well-formed but name a scheme that is not allowed; the last two have no
    // usable scheme, so they count as bad URLs.
    const Case cases[] = {
        {"file:///etc/hostname", "unsupported scheme: file"},
        {"ftp://" + host + "/promos.json", "unsupported scheme: ftp"},
        {"gopher://" + host + "/promos.json", "unsupported scheme: gopher"},
        {"dict://" + host + "/promos.json", "unsupported scheme: dict"},
        {host + "/promos.json", "bad URL"},
        {"", "bad URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = client.get(c.url);
        EXPECT_TRUE(request->done());  // before any frame
        EXPECT_FALSE(request->ok());
        EXPECT_THAT(request->error(), HasSubstr(c.error));
    }
    EXPECT_EQ(client.inFlight(), 0u);
    // Gives a wrongly started transfer time to connect before the count is checked.
    for (int frame = 0; frame < 20; ++frame) client.poll();
    EXPECT_EQ(server.connectionsAccepted(), 0);
}

TEST_F(HttpClientTest, NoInternetFailsAtOnce) {
    Network::setReachable(false);
    auto request = client.get(server.url("/promos.json"));

    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->error(), "no internet");
    // A failed request must stay failed: these polls would expose one that was merely put off.
    for (int frame = 0; frame < 20; ++frame) client.poll();
    EXPECT_EQ(server.connectionsAccepted(), 0);

    Network::setReachable(true);
    auto again = client.get(server.url("/promos.json"));
    ASSERT_TRUE(finish(again));
    EXPECT_TRUE(again->ok()) << again->error();
}

// Dropping the last reference closes the connection at once; ASan sees no leak.
TEST_F(HttpClientTest, DroppedRequestIsFreed) {
    auto request = client.get(server.url("/hang"));
    // Waits for the connection to be really open, so that the test drops a running transfer and
    // not one still to start.
    ASSERT_TRUE(pollUntil([&] { return server.connectionsOpen() == 1; }));
    ASSERT_EQ(client.inFlight(), 1u);

    request.reset();

    // No poll comes between the reset and this check, so the client must not keep the request
    // alive itself. The server notices the closed socket on its own time, hence the wait on the
    // next line.
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_TRUE(pollUntil([&] { return server.connectionsOpen() == 0; }));
}

TEST_F(HttpClientTest, CancelAllEndsEveryTransfer) {
    auto first = client.get(server.url("/hang"));
    auto second = client.get(server.url("/hang"));
    ASSERT_TRUE(pollUntil([&] { return server.connectionsOpen() == 2; }));

    client.cancelAll();

    // Cancelling takes effect within the call: the requests read as done without another poll,
    // though the test still holds them.
    EXPECT_EQ(client.inFlight(), 0u);
    for (const auto& request : {first, second}) {
        EXPECT_TRUE(request->done());
        EXPECT_FALSE(request->ok());
        EXPECT_EQ(request->error(), "cancelled");
    }
    EXPECT_TRUE(pollUntil([&] { return server.connectionsOpen() == 0; }));
}

TEST_F(HttpClientTest, RequestOutlivingItsClientReadsCancelled) {
    std::shared_ptr<HttpRequest> request;
    {
        // The inner scope destroys the client while the request is kept outside. pollUntil() is
        // given this client, as polling the fixture's would not move the transfer.
        HttpClient shortLived;
        request = shortLived.get(server.url("/hang"));
        ASSERT_TRUE(pollUntil([&] { return server.connectionsOpen() == 1; }, shortLived));
    }
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), "cancelled");
}

TEST_F(HttpClientTest, SharedClientIsPolledAndResetLikeAnyOther) {
    HttpClient& shared = HttpClient::shared();
    auto json = shared.get(server.url("/promos.json"));
    auto hanging = shared.get(server.url("/hang"));
    ASSERT_TRUE(pollUntil([&] { return json->done(); }, shared));
    EXPECT_TRUE(json->ok()) << json->error();

    // The shared client outlives the test, so the hanging transfer has to be ended here, before
    // the server it talks to is gone.
    shared.cancelAll();

    EXPECT_EQ(hanging->error(), "cancelled");
    EXPECT_EQ(shared.inFlight(), 0u);
}
