#include "app/PlayCommand.h"

#include <csignal>
#include <iostream>

#include "app/Places.h"
#include "app/ScenarioRunner.h"
#include "app/Screen.h"
#include "app/Session.h"
#include "app/Steering.h"
#include "app/Targets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace wl::app {
namespace {

const std::vector<std::pair<std::string, std::string>> kPlayerCommands = {
    {"look", "show the screen again"},
    {"tap BUTTON", "press a button by its label or its name, in any case: tap play, tap \"next level\""},
    {"walk PLACE", "walk to a place listed under nearby: walk cooking point; walk arrow follows the guide arrow"},
    {"wait SECONDS", "let time pass (Ctrl-C stops a long wait)"},
    {"key KEY", "press a key: a letter, a digit, space, escape, up..."},
    {"help all", "every command of the scenario language"},
    {"quit", "leave the game (Ctrl-D too)"},
};

void printHelp(std::ostream& out, bool all) {
    if (!all) {
        out << "Commands:\n";
        for (const auto& [command, what] : kPlayerCommands) out << "  " << command << "  -  " << what << "\n";
        return;
    }
    out << "Every command (TARGET is an object's name, a path Parent/Child, Type.field or @Type.method):\n";
    for (const auto& [command, what] : ScenarioRunner::commandHelp()) out << "  " << command << "  -  " << what << "\n";
    out << "  look  -  the screen again\n  help [all]  -  the commands\n  quit  -  leave the game\n";
}

std::string joined(const std::vector<std::string>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
    return text;
}

std::string lower(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += static_cast<char>(std::tolower(c));
    return out;
}

// A Ctrl-C stops the frames running now, not the game.
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }

class InterruptHandler {
public:
    InterruptHandler() {
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        action.sa_flags = SA_RESTART;  // reading the next command goes on
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptHandler() { sigaction(SIGINT, &previous_, nullptr); }
    InterruptHandler(const InterruptHandler&) = delete;
    InterruptHandler& operator=(const InterruptHandler&) = delete;

private:
    struct sigaction previous_ {};
};

// What a person types, in the scenario language: a button by label, a place by its words.
class Typing {
public:
    explicit Typing(std::ostream& out) : out_(out) {}

    // Rewrites `tap WORDS` and `walk WORDS` to a target scripted play knows; false (with the
    // reason said) when nothing on the screen fits.
    bool resolve(ScenarioLine& line) {
        std::string command = lower(line.words[0]);
        if ((command != "tap" && command != "walk") || line.words.size() < 2) return true;
        const std::string typed = joined(line.words, 1);
        if (TargetLookup t = findTarget(typed); t.object) {
            line.words = {command, typed};
            return true;
        }
        return command == "tap" ? resolveButton(line, typed) : resolvePlace(line, typed);
    }

private:
    bool resolveButton(ScenarioLine& line, const std::string& typed) {
        std::vector<std::string> offered;
        for (Button* button : UI::reachableButtons()) {
            std::string label;
            if (auto* text = button->gameObject().GetComponentInChildren<Text>()) label = text->text;
            if (comparable(typed) == comparable(button->name()) || (!label.empty() && comparable(typed) == comparable(label))) {
                line.words = {"tap", pathOf(button->gameObject())};
                return true;
            }
            offered.push_back(label.empty() ? button->name() : label);
            offered.push_back(button->name());
        }
        return refuse("no button \"" + typed + "\" on the screen", typed, offered);
    }

    bool resolvePlace(ScenarioLine& line, const std::string& typed) {
        GameObject* character = activeCharacter();
        if (!character) {
            out_ << "there is nobody to walk here\n";
            return false;
        }
        std::vector<Place> places = nearbyPlaces(*character, 50);
        std::vector<std::string> offered;
        const bool followArrow = comparable(typed) == "arrow" || comparable(typed) == "guidearrow";
        for (const Place& p : places) {
            if ((followArrow && p.guided) || comparable(typed) == comparable(p.name)) {
                line.words = {"walk", pathOf(*p.object)};
                return true;
            }
            offered.push_back(p.name);
        }
        return refuse(followArrow ? "the guide arrow points nowhere" : "no place \"" + typed + "\" nearby", typed, offered);
    }

    bool refuse(const std::string& why, const std::string& typed, const std::vector<std::string>& offered) {
        out_ << why;
        if (std::string guess = closestTo(typed, offered); !guess.empty()) out_ << "; did you mean \"" << guess << "\"?";
        out_ << "\n";
        return false;
    }

    std::ostream& out_;
};

std::vector<std::string> commandWords() {
    std::vector<std::string> words = {"look", "help", "quit"};
    for (const auto& [command, what] : ScenarioRunner::commandHelp()) words.push_back(command.substr(0, command.find(' ')));
    return words;
}

}  // namespace

int playInTerminal(const std::vector<std::string>& args, const std::string& contentDir, std::istream& in,
                   std::ostream& out) {
    SessionOptions options;
    options.contentDir = contentDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            options.dataDir = args[++i];
        } else {
            std::cerr << "whisker play: unexpected '" << args[i] << "'\nusage: whisker play [--data-dir DIR]\n";
            return 2;
        }
    }
    Session session(options);
    session.setInterrupt([] { return interrupted != 0; });
    InterruptHandler ctrlC;
    ScenarioRunner runner(session, out);
    Typing typing(out);
    out << "Whisker Lane. Type help for the commands; time passes only when you wait or act.\n";
    if (const std::string reason = session.unsavedReason(); !reason.empty()) {
        std::cerr << "whisker play: " << reason << "; progress will not be saved\n";
        out << "(" << reason << ": progress will not be saved.)\n";
    }
    session.launch();
    session.runFor(0.5);
    out << describeScreen();
    std::string text;
    int number = 0;
    while (out << "> " << std::flush, std::getline(in, text)) {
        interrupted = 0;
        ScenarioLine line{"play", ++number, text, {}};
        if (!splitWords(text, line.words)) {
            out << "unclosed quote\n";
            continue;
        }
        if (line.words.empty()) continue;
        const std::string command = lower(line.words[0]);
        if (command == "quit" || command == "exit") return 0;
        if (command == "help") {
            printHelp(out, line.words.size() > 1 && lower(line.words[1]) == "all");
            continue;
        }
        if (command == "look") {
            out << describeScreen();
            continue;
        }
        if (!ScenarioRunner::knowsCommand(command)) {
            out << "there is no command \"" << line.words[0] << "\"";
            if (std::string guess = closestTo(command, commandWords()); !guess.empty()) out << "; did you mean " << guess << "?";
            out << " (help lists the commands)\n";
            continue;
        }
        line.words[0] = command;
        if (!typing.resolve(line)) continue;
        runner.runLine(line);
        if (session.quit()) {
            out << "The game has quit.\n";
            return 0;
        }
        out << describeScreen();
    }
    out << "\n";  // Ctrl-D leaves the terminal on a fresh line
    return 0;
}

}  // namespace wl::app
