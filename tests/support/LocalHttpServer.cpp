/*
 * Serves canned HTTP responses on the loopback address from one background thread. Routes are
 * registered under a mutex; the server thread polls a wake pipe, the listener and the open
 * connections, and passes each ready connection to advance(), which reads from it or sends part of
 * a response and says whether to keep it. The destructor writes to the pipe to end the loop, then
 * joins the thread before closing the descriptors it polls.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace wl::test {

struct LocalHttpServer::Connection {
    int fd = -1;
    std::string received{};
    std::string response{};
    std::size_t sent = 0;
    bool replied = false;  // the request was read and its response (if any) decided

    bool sending() const { return sent < response.size(); }
};

namespace {

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("LocalHttpServer: ") + what + " failed");
}

// The path of "GET /path HTTP/1.1".
std::string requestPath(const std::string& request) {
    std::size_t start = request.find(' ');
    if (start == std::string::npos) return "";
    std::size_t end = request.find(' ', start + 1);
    return request.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    require(listener_ >= 0, "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    address.sin_port = 0;
    require(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    require(listen(listener_, 16) == 0, "listen");
    socklen_t length = sizeof address;
    require(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0, "getsockname");
    port_ = ntohs(address.sin_port);
    // The pipe has to exist before the thread starts, as serve() polls it at once.
    require(pipe2(wake_, O_CLOEXEC) == 0, "pipe");
    thread_ = std::thread(&LocalHttpServer::serve, this);
}

LocalHttpServer::~LocalHttpServer() {
    char stop = 's';
    // Without this byte the thread could stay in poll for good and join would hang.
    if (write(wake_[1], &stop, 1) != 1) std::terminate();
    thread_.join();
    close(wake_[0]);
    close(wake_[1]);
    close(listener_);
}

void LocalHttpServer::route(const std::string& path, HttpRoute route) {
    std::lock_guard lock(routesMutex_);
    routes_[path] = std::move(route);
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::optional<std::string> LocalHttpServer::responseFor(const std::string& request) {
    HttpRoute route{.status = 404, .body = "not found"};
    {
        std::lock_guard lock(routesMutex_);
        // The route is copied, so the lock can be released before the response is built.
        if (auto found = routes_.find(requestPath(request)); found != routes_.end()) route = found->second;
    }
    // No value becomes an empty response in advance(), which leaves the connection open and
    // silent.
    if (!route.answers) return std::nullopt;
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\n";
    if (!route.lengthless)
        head += "Content-Length: " + std::to_string(route.announcedLength.value_or(route.body.size())) + "\r\n";
    // route.headers is pasted in as it is, so a header line in it needs its own closing CRLF.
    return head + route.headers + "Connection: close\r\n\r\n" + route.body;
}

void LocalHttpServer::serve() {
    std::vector<Connection> connections;
    for (;;) {
        // The pipe and the listener take the first two places, so connection i is at watched[i +
        // 2].
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Connection& c : connections)
            watched.push_back({c.fd, static_cast<short>(c.sending() ? POLLOUT : POLLIN), 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[0].revents) break;

        std::vector<Connection> alive;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            Connection& c = connections[i];
            if (watched[i + 2].revents == 0 || advance(c)) alive.push_back(std::move(c));
            else close(c.fd);
        }
        connections = std::move(alive);

        // Accepting comes after the scan, since new connections have no entry in watched yet.
        if (watched[1].revents & POLLIN) {
            for (int fd; (fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                connections.push_back(Connection{.fd = fd});
                ++accepted_;
            }
        }
        open_ = static_cast<int>(connections.size());
    }
    for (const Connection& c : connections) close(c.fd);
    open_ = 0;
}

bool LocalHttpServer::advance(Connection& c) {
    if (c.sending()) {
        // May send just a part; the rest follows on later rounds. MSG_NOSIGNAL turns a client that
        // has gone away into an error instead of a SIGPIPE.
        ssize_t n = send(c.fd, c.response.data() + c.sent, c.response.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN;
        c.sent += static_cast<std::size_t>(n);
        // False once the last byte is out, which makes serve() close the connection.
        return c.sending();
    }
    char buffer[4096];
    ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN;
    c.received.append(buffer, static_cast<std::size_t>(n));
    // The blank line ends the headers. A request can arrive over several reads, and a body is not
    // waited for.
    if (!c.replied && c.received.find("\r\n\r\n") != std::string::npos) {
        c.replied = true;
        c.response = responseFor(c.received).value_or("");
    }
    return true;
}

}  // namespace wl::test
