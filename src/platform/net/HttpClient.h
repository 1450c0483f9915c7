#pragma once
// HTTP GET without threads: requests advance only when the engine calls HttpClient::poll() once
// per frame, and nothing ever waits on the network.
#include <cstddef>
#include <memory>
#include <string>

namespace wl {

struct HttpOptions {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    // The transfer stops as soon as more bytes than this arrive, or are announced.
    std::size_t maxBytes = 8 * 1024 * 1024;
    int maxRedirects = 5;
};

struct HttpTransfer;
struct HttpMulti;

// One GET, shared between its owner and the client. Dropping the last reference before it is
// done stops the transfer and frees it at once.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool done() const { return done_; }
    bool ok() const { return ok_; }
    // The HTTP code of the last response, 0 if none arrived.
    int status() const { return status_; }
    // The received bytes; empty unless ok().
    const std::string& body() const { return body_; }
    // Why it failed: "no internet", "HTTP 404", "timed out", "body too large", "cancelled", or
    // curl's own message. Empty unless done() and not ok().
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    friend struct HttpTransfer;
    explicit HttpRequest(std::string url);
    void succeed(int status, std::string body);
    void fail(int status, std::string error);

    std::string url_;
    bool done_ = false;
    bool ok_ = false;
    int status_ = 0;
    std::string body_;
    std::string error_;
    std::unique_ptr<HttpTransfer> transfer_;  // set while the transfer runs
};

class HttpClient {
public:
    HttpClient();
    // Cancels what is still running; requests kept by their owners read as cancelled.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the engine polls each frame.
    static HttpClient& shared();

    // Starts a GET of an http or https URL. Other schemes, malformed URLs and an unreachable
    // network give a request that is already done, with an error, and touch no network.
    std::shared_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options = {});

    // Advances every transfer as far as it can go without blocking and completes finished ones;
    // while settling, waits until every running transfer has finished (each is bounded by its
    // own time-outs), so that a result lands in the frame after its request, however fast the
    // network answers. Scripted play settles, so that a run's log and store do not depend on it.
    void poll();
    static void setSettling(bool settling);

    // Ends every running transfer with the error "cancelled" (process resets).
    void cancelAll();

    // Transfers still running.
    std::size_t inFlight() const;

private:
    std::unique_ptr<HttpMulti> multi_;
};

}  // namespace wl
