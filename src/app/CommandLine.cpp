#include "app/CommandLine.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/BakeCommand.h"
#include "app/Check.h"
#include "app/DemoCommand.h"
#include "app/PlayCommand.h"
#include "app/RunCommand.h"
#include "platform/navigation/Navigation.h"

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

}  // namespace

int runCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string command = args.empty() ? "" : args.front();
    Navigation::setBakeDirectory(WHISKER_BAKE_DIR);
    if (command == "bake") return runBake(WHISKER_CONTENT_DIR, std::cout);
    if (command == "check") return checkCommand({args.begin() + 1, args.end()});
    if (command == "run") return runScenarios({args.begin() + 1, args.end()}, WHISKER_CONTENT_DIR);
    if (command == "demo") return runDemo(WHISKER_CONTENT_DIR, std::cout);
    if (command.empty()) {
        // A person at a terminal plays; anything else (a pipe, CI) watches the demo.
        if (isatty(0) && isatty(1)) return playInTerminal({}, WHISKER_CONTENT_DIR, std::cin, std::cout);
        return runDemo(WHISKER_CONTENT_DIR, std::cout);
    }
    if (command == "play") return playInTerminal({args.begin() + 1, args.end()}, WHISKER_CONTENT_DIR, std::cin, std::cout);
    std::fprintf(stderr, "whisker: unknown command '%s'\n", command.c_str());
    return 2;
}

}  // namespace wl::app
