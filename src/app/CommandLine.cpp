#include "app/CommandLine.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ads/CrossPromo.h"
#include "app/BakeCommand.h"
#include "app/Check.h"
#include "app/DemoCommand.h"
#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "app/WindowCommand.h"
#include "platform/navigation/Navigation.h"
#include "platform/window/Window.h"

namespace wl::app {
namespace {

// whisker check [--content DIR]
int checkCommand(const std::vector<std::string>& options) {
    std::string contentDir = WHISKER_CONTENT_DIR;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == "--content" && i + 1 < options.size()) {
            contentDir = options[++i];
            // The build's bakes belong to the shipped content only.
            Navigation::setBakeDirectory("");
        } else {
            std::fprintf(stderr, "whisker check: unexpected '%s' (usage: whisker check [--content DIR])\n",
                         options[i].c_str());
            return 2;
        }
    }
    return runCheck(contentDir);
}

// `--feed URL`, accepted by every command, points the game at another cross-promotion feed.
// Returns false when the address is missing.
bool takeFeedOption(std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--feed") continue;
        if (i + 1 >= args.size()) return false;
        CrossPromo::useFeedAddress(args[i + 1]);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!takeFeedOption(args)) {
        std::fprintf(stderr, "whisker: --feed needs an address\n");
        return 2;
    }
    std::string command = args.empty() ? "" : args.front();
    Navigation::setBakeDirectory(WHISKER_BAKE_DIR);
    if (command == "bake") return runBake(WHISKER_CONTENT_DIR, std::cout);
    if (command == "check") return checkCommand({args.begin() + 1, args.end()});
    if (command == "run") return runScenarios({args.begin() + 1, args.end()}, WHISKER_CONTENT_DIR);
    if (command == "demo") return runDemo(WHISKER_CONTENT_DIR, std::cout);
    if (command == "window") return playInWindow({args.begin() + 1, args.end()}, WHISKER_CONTENT_DIR);
    if (command.empty()) {
        // A desktop gets the window; a person at a terminal plays in text; anything else (a pipe,
        // CI) watches the demo.
        if (Window::displayAvailable())
            if (int code = playInWindow({}, WHISKER_CONTENT_DIR); code != kNoWindow) return code;
        if (isatty(0) && isatty(1)) return playInTerminal({}, WHISKER_CONTENT_DIR, std::cin, std::cout);
        return runDemo(WHISKER_CONTENT_DIR, std::cout);
    }
    if (command == "play") return playInTerminal({args.begin() + 1, args.end()}, WHISKER_CONTENT_DIR, std::cin, std::cout);
    std::fprintf(stderr, "whisker: unknown command '%s'\n", command.c_str());
    return 2;
}

}  // namespace wl::app
