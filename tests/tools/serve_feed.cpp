// Serves a cross-promotion feed and its pictures on the loopback address while one command runs:
//   serve_feed FEED.json -- whisker run --feed @BASE@/feed.json walkthrough.scenario
// "@BASE@" in the feed file and in the command's arguments becomes the server's address, so
// walkthroughs can play against a real feed. Exits with the command's exit code.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

extern char** environ;

namespace {

std::string replaced(std::string text, const std::string& marker, const std::string& value) {
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

std::string picture(int width, int height) {
    return wl::test::encodePng(width, height, 4, wl::test::filled(width, height, {240, 150, 60, 255}));
}

int run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "serve_feed: cannot start %s\n", argv[0]);
        return 2;
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[2]) != "--") {
        std::fprintf(stderr, "usage: serve_feed FEED.json -- COMMAND...\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "serve_feed: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream feed;
    feed << file.rdbuf();

    wl::test::LocalHttpServer server;
    const std::string base = server.url("");
    server.route("/feed.json", {.body = replaced(feed.str(), "@BASE@", base)});
    server.route("/banner.png", {.body = picture(320, 80)});
    server.route("/interstitial.png", {.body = picture(360, 640)});
    server.route("/native.png", {.body = picture(220, 220)});

    std::vector<std::string> command;
    for (int i = 3; i < argc; ++i) command.push_back(replaced(argv[i], "@BASE@", base));
    return run(command);
}
