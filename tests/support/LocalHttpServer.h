#pragma once
// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 only, on a port the system picks,
// serves fixed routes from its own thread and stops when destroyed. Every connection gets one
// response and is then closed.
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace wl::test {

struct HttpRoute {
    int status = 200;
    std::string body{};
    std::string headers{};                         // extra header lines, each ending in "\r\n"
    std::optional<std::size_t> announcedLength{};  // a Content-Length other than the body's
    bool lengthless = false;                       // no Content-Length: the body ends at close
    bool answers = true;                           // false: read the request, never reply
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Unknown paths answer 404.
    void route(const std::string& path, HttpRoute route);
    std::string url(std::string_view path) const;
    int port() const { return port_; }

    int connectionsAccepted() const { return accepted_; }
    int connectionsOpen() const { return open_; }

private:
    struct Connection;
    void serve();
    // Moves bytes one way on a ready connection; false once it is finished or broken.
    bool advance(Connection& c);
    // What to send back for a request, or nothing for a route that never answers.
    std::optional<std::string> responseFor(const std::string& request);

    int listener_ = -1;
    int wake_[2] = {-1, -1};  // a byte on wake_[1] stops the thread
    int port_ = 0;
    std::atomic<int> accepted_ = 0;
    std::atomic<int> open_ = 0;
    std::mutex routesMutex_;
    std::map<std::string, HttpRoute> routes_;
    std::thread thread_;
};

}  // namespace wl::test
