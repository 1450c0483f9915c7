#include "app/PlayCommand.h"

#include <algorithm>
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

constexpr double kSettle = 0.5;  // seconds
constexpr float kBeside = 2.5f;   // metres from a named thing to the place beside it

const std::vector<std::pair<std::string, std::string>> kPlayerCommands = {
    {"look", "show the screen again"},
    {"tap BUTTON", "press a button by its label or its name, in any case, or by a few of its words: tap play, tap next level"},
    {"walk PLACE", "walk to a place listed under nearby, by its words or some of them, or by what it offers: walk cooking point, walk cook; walk arrow follows the guide arrow"},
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

    // Rewrites `tap WORDS` and `walk WORDS` to a target scripted play knows: what the screen shows
    // first, then any target of the scenario language; false (with the reason said) when nothing fits.
    bool resolve(ScenarioLine& line) {
        std::string command = lower(line.words[0]);
        if ((command != "tap" && command != "walk") || line.words.size() < 2) return true;
        const std::string typed = joined(line.words, 1);
        problem_.clear();
        std::string target = command == "tap" ? buttonNamed(typed) : placeNamed(typed);
        if (target.empty() && problem_.empty()) return true;  // left to scripted play: it says what is wrong
        if (target.empty() && !ambiguous_ && findTarget(typed).object) target = typed;
        ambiguous_ = false;
        if (target.empty()) {
            out_ << problem_ << "\n";
            return false;
        }
        line.words = {command, target};
        return true;
    }

private:
    // Something on the screen a person may name: the target scripted play knows it by, and the
    // words it shows (a label, a place's words, its name in words).
    struct Named {
        std::string target;
        std::vector<std::string> words;
        const GameObject* place = nullptr;  // for a place: where it is
    };

    // Places that stand on one spot (two volumes of one basket) are one place to walk to.
    static bool oneSpot(const std::vector<const Named*>& fits) {
        constexpr float kOneSpot = 1;  // metres
        const Vec3 first = fits.front()->place ? fits.front()->place->transform().position() : Vec3{};
        return std::all_of(fits.begin(), fits.end(), [&](const Named* n) {
            return n->place && (n->place->transform().position() - first).length() <= kOneSpot;
        });
    }

    // The one named exactly as typed, else the only one whose words hold the typed words.
    // Empty when none or several fit, with the problem said (a near miss is offered).
    std::string pick(const std::string& typed, const std::vector<Named>& named, const std::string& none) {
        for (const Named& n : named)
            for (const std::string& words : n.words)
                if (comparable(words) == comparable(typed)) return n.target;
        std::vector<const Named*> fits;
        for (const Named& n : named)
            if (std::any_of(n.words.begin(), n.words.end(), [&](const std::string& w) { return containsWords(w, typed); }))
                fits.push_back(&n);
        if (fits.size() == 1 || (!fits.empty() && oneSpot(fits))) return fits[0]->target;
        if (fits.size() > 1) {
            ambiguous_ = true;
            problem_ = "\"" + typed + "\" fits several:";
            for (const Named* n : fits) problem_ += " \"" + n->words.front() + "\"";
            problem_ += "; type more of one";
            return "";
        }
        std::vector<std::string> offered;
        for (const Named& n : named) offered.insert(offered.end(), n.words.begin(), n.words.end());
        problem_ = none;
        if (std::string guess = closestTo(typed, offered); !guess.empty()) problem_ += "; did you mean \"" + guess + "\"?";
        return "";
    }

    std::string buttonNamed(const std::string& typed) {
        std::vector<Named> named;
        for (Button* button : UI::reachableButtons()) {
            Named n{pathOf(button->gameObject()), {}, nullptr};
            if (auto* text = button->gameObject().GetComponentInChildren<Text>(); text && !text->text.empty())
                n.words.push_back(text->text);
            n.words.insert(n.words.end(), {button->name(), wordsOf(button->name())});
            named.push_back(std::move(n));
        }
        return pick(typed, named, "no button \"" + typed + "\" on the screen");
    }

    std::string placeNamed(const std::string& typed) {
        GameObject* character = activeCharacter();
        if (!character) {
            problem_ = "nobody can walk now: the on-screen controls are hidden (wait 1 and look again)";
            return "";
        }
        const bool followArrow = comparable(typed) == "arrow" || comparable(typed) == "guidearrow";
        const std::vector<Place> places = nearbyPlaces(*character, 50);
        std::vector<Named> named;
        for (const Place& p : places) {
            if (followArrow && p.guided) return pathOf(*p.object);
            named.push_back({pathOf(*p.object), {p.name}, p.object});
            // A labelled place still answers to its object's name, as scripts know it.
            if (const std::string own = wordsOf(p.object->name()); own != p.name) named.back().words.push_back(own);
            if (!p.offers.empty()) named.back().words.push_back(p.offers);
        }
        if (followArrow) {
            problem_ = "the guide arrow points nowhere";
            return "";
        }
        std::string target = pick(typed, named, "no place \"" + typed + "\" nearby");
        if (target.empty() && !ambiguous_) target = placeBeside(typed, places);
        return target;
    }

    // A thing a task names ("walk to the stove") is often solid, with the place to stand beside it:
    // the nearest place within reach of the named object is where a person means to go.
    std::string placeBeside(const std::string& typed, const std::vector<Place>& places) {
        TargetLookup thing = findTarget(typed);
        if (!thing.object) return "";
        const Place* nearest = nullptr;
        float nearestDistance = kBeside;
        for (const Place& p : places) {
            const float distance = distanceToTarget(*p.object, thing.object->transform().position());
            if (distance <= nearestDistance) {
                nearest = &p;
                nearestDistance = distance;
            }
        }
        if (!nearest) return "";
        problem_.clear();
        return pathOf(*nearest->object);
    }

    std::ostream& out_;
    std::string problem_;
    bool ambiguous_ = false;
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
    // Said once, at the start or when the store stops taking writes during play.
    auto tellWhenProgressIsNotSaved = [&] {
        const std::string reason = session.unsavedReasonToTell();
        if (reason.empty()) return;
        std::cerr << "whisker play: " << reason << "; progress will not be saved\n";
        out << "(" << reason << ": progress will not be saved.)\n";
    };
    tellWhenProgressIsNotSaved();
    session.launch();
    session.runFor(0.5);
    tellWhenProgressIsNotSaved();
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
        // A walk ends as the character comes to rest, so the volume it stands in has answered.
        if (runner.runLine(line) && command == "walk") session.runFor(kSettle);
        tellWhenProgressIsNotSaved();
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
