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

// Every command: how it is typed and what it does, for `whisker --help` and usage lines.
struct CommandInfo {
    const char* name;
    const char* usage;
    const char* what;
};

constexpr CommandInfo kCommands[] = {
    {"play", "whisker play [--data-dir DIR]", "play in the terminal: the screen as text, commands typed (help lists them)"},
    {"window", "whisker window [--data-dir DIR]", "play in a desktop window"},
    {"demo", "whisker demo", "watch the shipped walkthrough play from a fresh store, then a summary"},
    {"run", "whisker run FILE|DIR... [--fresh] [--seed N] [--data-dir DIR] [--log FILE] [--window [--shots DIR]]",
     "scripted play of scenario files (content/scenarios/README.md)"},
    {"check", "whisker check [--content DIR]", "check the content: scenes, prefabs, assets and scenarios"},
    {"bake", "whisker bake", "bake the navigation meshes of the shipped scenes into the build"},
    {"--help", "whisker --help | -h | help", "this list"},
    {"--version", "whisker --version", "the version"},
};

const char* usageOf(const std::string& name) {
    for (const CommandInfo& c : kCommands)
        if (name == c.name) return c.usage;
    return "whisker --help";
}

void printHelp() {
    std::printf("Whisker Lane %s: a life simulation about a cat family.\n\n"
                "Without a command the game opens a window on a desktop, plays in text at a terminal,\n"
                "and plays the demo anywhere else.\n\nCommands:\n",
                WHISKER_VERSION);
    for (const CommandInfo& c : kCommands) std::printf("  %s\n      %s\n", c.usage, c.what);
    std::printf("\nEvery command also takes --feed URL: the cross-promotion feed to read.\n");
}

// A word a command does not take: says so with the command's usage; the exit code is 2.
int refuse(const std::string& name, const std::string& word) {
    std::fprintf(stderr, "whisker %s: unexpected '%s'\nusage: %s\n", name.c_str(), word.c_str(), usageOf(name));
    return 2;
}

// whisker check [--content DIR]
int checkCommand(const std::vector<std::string>& options) {
    std::string contentDir = WHISKER_CONTENT_DIR;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == "--content" && i + 1 < options.size()) {
            contentDir = options[++i];
            // The build's bakes belong to the shipped content only.
            Navigation::setBakeDirectory("");
        } else {
            return refuse("check", options[i]);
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
    const std::string name = args.empty() ? "" : args.front();
    const std::vector<std::string> rest = args.empty() ? args : std::vector<std::string>(args.begin() + 1, args.end());
    if (name == "--help" || name == "-h" || name == "help") {
        if (!rest.empty()) return refuse("--help", rest.front());
        printHelp();
        return 0;
    }
    if (name == "--version") {
        if (!rest.empty()) return refuse("--version", rest.front());
        std::printf("whisker %s\n", WHISKER_VERSION);
        return 0;
    }
    Navigation::setBakeDirectory(WHISKER_BAKE_DIR);
    if (name == "bake") return rest.empty() ? runBake(WHISKER_CONTENT_DIR, std::cout) : refuse("bake", rest.front());
    if (name == "check") return checkCommand(rest);
    if (name == "run") return runScenarios(rest, WHISKER_CONTENT_DIR);
    if (name == "demo") return rest.empty() ? runDemo(WHISKER_CONTENT_DIR, std::cout) : refuse("demo", rest.front());
    if (name == "window") return playInWindow(rest, WHISKER_CONTENT_DIR);
    if (name.empty()) {
        // A desktop gets the window; a person at a terminal plays in text; anything else (a pipe,
        // CI) watches the demo.
        if (Window::displayAvailable())
            if (int code = playInWindow({}, WHISKER_CONTENT_DIR); code != kNoWindow) return code;
        if (isatty(0) && isatty(1)) return playInTerminal({}, WHISKER_CONTENT_DIR, std::cin, std::cout);
        return runDemo(WHISKER_CONTENT_DIR, std::cout);
    }
    if (name == "play") return playInTerminal(rest, WHISKER_CONTENT_DIR, std::cin, std::cout);
    std::fprintf(stderr, "whisker: unknown command '%s' (whisker --help lists the commands)\n", name.c_str());
    return 2;
}

}  // namespace wl::app
