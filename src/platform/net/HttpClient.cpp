/*
 * Fetches http and https URLs through one libcurl multi handle that moves only when poll is
 * called. A GET that passes the reachability and URL checks gets an HttpTransfer, which owns the
 * easy handle, gathers the body and enters itself in the multi's running set. Each poll lets curl
 * work, then turns its completion messages into succeed or fail on the request, and both destroy
 * the transfer. Transfers refer to the HttpMulti, so it has to outlive them; the client therefore
 * cancels what is running before it lets go of it.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <unordered_set>

#include "platform/net/Network.h"

namespace wl {
namespace {

constexpr const char* kAllowedProtocols = "http,https";

// The static runs curl's global setup once, on first use. If that fails, the multi handle stays
// null, curl refuses to add transfers to it, and start returns false.
bool globalInit() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// curl reads 0 as "no limit", so a time-out always lasts at least a millisecond.
long milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000)); }

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Why `url` may not be fetched, or "" when it is an http or https URL.
std::string refusal(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return "out of memory";
    // With no flags set, curl does not guess a missing scheme, so text without one ends here as a
    // bad URL.
    if (CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK)
        return std::string("bad URL: ") + curl_url_strerror(rc);
    char* scheme = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
    std::string name = scheme ? scheme : "";
    curl_free(scheme);
    if (name == "http" || name == "https") return "";
    return "unsupported scheme: " + name;
}

}  // namespace

// The running set holds plain pointers that own nothing: a transfer inserts itself when
// constructed and erases itself when destroyed, so an entry never outlives its transfer.
struct HttpMulti {
    HttpMulti() : handle(globalInit() ? curl_multi_init() : nullptr) {}
    ~HttpMulti() { curl_multi_cleanup(handle); }
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    CURLM* handle;
    std::unordered_set<HttpTransfer*> running;
};

// The curl side of one running request. It lives inside its request, so dropping the request
// removes the easy handle from the multi handle and frees it.
struct HttpTransfer {
    HttpTransfer(HttpMulti& multi, HttpRequest& owner, std::size_t maxBytes)
        : multi(multi), owner(owner), easy(curl_easy_init()), maxBytes(maxBytes) {
        multi.running.insert(this);
    }
    ~HttpTransfer() {
        // curl wants an easy handle taken out of its multi handle before it is cleaned up, so
        // these two calls keep this order.
        curl_multi_remove_handle(multi.handle, easy);
        curl_easy_cleanup(easy);
        multi.running.erase(this);
    }
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Configures the easy handle and hands it to the multi handle; false if curl refused.
    bool start(const HttpOptions& options) {
        if (!easy) return false;
        // A failure of these three stops the request: without the protocol limits it could run
        // unrestricted. refusal checked only the first URL, so redirects depend on the second
        // option.
        bool configured = curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
                          curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
                          curl_easy_setopt(easy, CURLOPT_URL, owner.url().c_str()) == CURLE_OK;
        if (!configured) return false;
        // curl keeps this pointer with the easy handle; poll reads it back to find the transfer a
        // message belongs to.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(options.connectTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(options.totalTimeoutSeconds));
        // Ends the transfer early when the announced length is over the cap. A length that is not
        // announced is caught by onBytes.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "WhiskerLane");
        return curl_multi_add_handle(multi.handle, easy) == CURLM_OK;
    }

    // Hands the outcome to the owner, which destroys this transfer.
    void complete(CURLcode result) {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        int status = static_cast<int>(code);
        // Each branch destroys this object through its owner, so no member may be used after it.
        // To curl a 404 is a completed transfer, so codes from 400 up become failures here and
        // their body is dropped.
        if (result != CURLE_OK)
            owner.fail(status, failureText(result));
        else if (status >= 400)
            owner.fail(status, "HTTP " + std::to_string(status));
        else
            owner.succeed(status, std::move(received));
    }

    std::string failureText(CURLcode result) const {
        // The flag is tested first because curl reports the refused bytes as a write error, which
        // would hide the real cause.
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) return "body too large";
        if (result == CURLE_OPERATION_TIMEDOUT) return "timed out";
        return errorText[0] ? errorText : curl_easy_strerror(result);
    }

    // Stops the transfer (by taking nothing) the moment the body would pass the cap.
    static std::size_t onBytes(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<HttpTransfer*>(self);
        std::size_t bytes = size * count;
        // The subtraction cannot wrap, since received never exceeds maxBytes. With a cap of 10 and
        // 8 bytes held, 2 more are taken, while 3 set tooLarge and add nothing.
        if (bytes > transfer.maxBytes - transfer.received.size()) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.received.append(data, bytes);
        return bytes;
    }

    HttpMulti& multi;
    HttpRequest& owner;
    CURL* easy;
    std::size_t maxBytes;
    std::string received;  // never longer than maxBytes
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}
// Defined here because destroying the unique_ptr needs the full HttpTransfer type, which the
// header only declares.
HttpRequest::~HttpRequest() = default;

void HttpRequest::succeed(int status, std::string body) {
    done_ = true;
    ok_ = true;
    status_ = status;
    body_ = std::move(body);
    // This comes last because the call usually arrives from inside the transfer being destroyed.
    // The body was passed by value, so it no longer depends on that transfer.
    transfer_.reset();
}

void HttpRequest::fail(int status, std::string error) {
    done_ = true;
    ok_ = false;
    status_ = status;
    error_ = std::move(error);
    transfer_.reset();
}

HttpClient::HttpClient() : multi_(std::make_unique<HttpMulti>()) {}
HttpClient::~HttpClient() { cancelAll(); }

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, const HttpOptions& options) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(url));
    if (!Network::reachable()) {
        request->fail(0, "no internet");
    } else if (std::string why = refusal(url); !why.empty()) {
        request->fail(0, why);
    } else {
        request->transfer_ = std::make_unique<HttpTransfer>(*multi_, *request, options.maxBytes);
        // The transfer is stored before it starts, so a failed start is cleaned up by fail like
        // any other ending.
        if (!request->transfer_->start(options)) request->fail(0, "cannot start the transfer");
    }
    return request;
}

namespace {
bool settling = false;  // a setting of the program: it outlives process resets
}  // namespace

void HttpClient::setSettling(bool on) { settling = on; }

void HttpClient::poll() {
    constexpr int kWaitMilliseconds = 50;
    int stillRunning = 0;
    curl_multi_perform(multi_->handle, &stillRunning);
    // Outside settling, the single perform above is all a frame does. While settling, each round
    // sleeps until a socket is active or 50 ms have passed, then performs again, until curl counts
    // no running transfer.
    while (settling && stillRunning > 0) {
        curl_multi_poll(multi_->handle, nullptr, 0, kWaitMilliseconds, nullptr);
        curl_multi_perform(multi_->handle, &stillRunning);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_->handle, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is read as an argument before complete runs; removing the easy handle there
        // makes the message invalid.
        reinterpret_cast<HttpTransfer*>(transfer)->complete(message->data.result);
    }
}

// Each fail destroys the transfer, which erases its own entry, so the set shrinks every round.
// Taking begin() afresh avoids an iterator that the erase has invalidated.
void HttpClient::cancelAll() {
    while (!multi_->running.empty()) (*multi_->running.begin())->owner.fail(0, "cancelled");
}

std::size_t HttpClient::inFlight() const { return multi_->running.size(); }

}  // namespace wl
