/*
 * Plays scenario lines against a Session and keeps the score. run hands each line to runLine,
 * which finds a handler by the first word; the Outcome it returns decides what is counted and
 * printed. Handlers that need a running app ask needLaunched, act on input, objects or simulators,
 * and then advance frames so that the next line sees the effect. Two things outlive a line:
 * logCursor_, which marks how far the log expectations have read, and deviceSettings_, which is
 * applied again after a launch.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/Driving.h"
#include "app/FieldReader.h"
#include "app/Steering.h"
#include "app/Targets.h"
#include "platform/core/Application.h"
#include "platform/media/Animator.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/AppOpenAd.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/media/Camera.h"
#include "platform/services/ConsentService.h"
#include "platform/core/Clock.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/core/Application.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Network.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace wl::app {
namespace {

// Accepts the text only if the number uses all of it: reading "1.5" runs into the end of the
// stream, while "1.5s" stops at the s and is refused. Empty text fails as well.
bool parseNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    return !in.fail() && in.eof();
}

// Goes through a double, so "3.0" and "1e3" count as whole numbers and "2.5" does not. The range
// is tested before the cast, because casting a double that does not fit an int is undefined.
bool parseInt(const std::string& text, int& value) {
    double d = 0;
    if (!parseNumber(text, d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    value = static_cast<int>(d);
    return true;
}

// A day of play at most: longer runs would count more frames than an int holds, and no
// scenario waits that long.
bool parseSeconds(const std::string& text, double& seconds) {
    constexpr double kLongestRun = 86400;
    // Zero is allowed: runUntil then plays no frame but still tests its condition once.
    return parseNumber(text, seconds) && seconds >= 0 && seconds <= kLongestRun;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Stream formatting keeps six significant digits and drops trailing zeros, so a stored 0.1f prints
// as 0.1 and not as 0.100000001.
std::string formatFloat(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// What a stored key holds, written as scenarios write values.
std::string storedValue(const std::string& key) {
    // Strings come back in quotes, so a stored text 5 reads differently from the int 5, and an
    // empty text differs from a missing key.
    SettingsStore& store = StoredSettings::store();
    std::string kind = store.kindOf(key);
    if (kind.empty()) return "absent";
    if (kind == "int") return std::to_string(store.getInt(key));
    if (kind == "float") return formatFloat(store.getFloat(key));
    return inQuotes(store.getString(key));
}

// Explains a refusal that canBePressed has already made. The last answer is what remains once the
// other three reasons are ruled out, so calling this for a pressable button would give a false
// reason.
std::string whyNotPressable(const Button& button) {
    if (!button.gameObject().activeInHierarchy()) return "inactive";
    if (!button.enabled()) return "disabled";
    if (!button.interactable) return "not interactable";
    return "on a hidden canvas";
}

}  // namespace

ScenarioRunner::ScenarioRunner(Session& session, std::ostream& out) : session_(session), out_(out) {
    // Maps the first word of a line to its handler. background and foreground share appState,
    // which tells them apart by reading that word again. A command added here also needs a row in
    // commandHelp, since knowsCommand looks there and not in this map.
    handlers_ = {{"fresh", &ScenarioRunner::fresh},   {"launch", &ScenarioRunner::launch},
                 {"relaunch", &ScenarioRunner::relaunch}, {"wait", &ScenarioRunner::wait},
                 {"until", &ScenarioRunner::until},   {"key", &ScenarioRunner::key},
                 {"call", &ScenarioRunner::call},     {"net", &ScenarioRunner::net},
                 {"set", &ScenarioRunner::set},       {"delete", &ScenarioRunner::remove},
                 {"expect", &ScenarioRunner::expect}, {"tap", &ScenarioRunner::tap},
                 {"walk", &ScenarioRunner::walk},     {"drive", &ScenarioRunner::drive},
                 {"face", &ScenarioRunner::face},     {"point", &ScenarioRunner::point},
                 {"clock", &ScenarioRunner::clock},   {"consent", &ScenarioRunner::consent},
                 {"ads", &ScenarioRunner::ads},       {"ad-user", &ScenarioRunner::adUser},
                 {"background", &ScenarioRunner::appState}, {"foreground", &ScenarioRunner::appState},
                 {"frames", &ScenarioRunner::frames}, {"shot", &ScenarioRunner::shot}};
}

// The rows are more than help text: knowsCommand takes the first word of each as the name of a
// command, so a row has to start with the exact word used in handlers_. The list is built on the
// first call and the reference stays valid afterwards.
const std::vector<std::pair<std::string, std::string>>& ScenarioRunner::commandHelp() {
    static const std::vector<std::pair<std::string, std::string>> help = {
        {"fresh", "empty the store (before launch)"},
        {"launch", "start the app at \"Splash\" with the store as it is"},
        {"relaunch", "end the process (process-wide fields reset), keep the store, launch"},
        {"wait SECONDS", "run 1/60 s frames until SECONDS of real time have passed"},
        {"frames N", "run exactly N frames of 1/60 s"},
        {"until scene NAME [SECONDS]", "run frames until NAME is the active scene (default limit 30 s)"},
        {"until active TARGET [SECONDS]", "run frames until TARGET is active in the hierarchy"},
        {"until downloads [SECONDS]", "run frames until no download runs (a real-time limit, default 10 s)"},
        {"tap TARGET", "press a button through the UI; fails if it cannot be pressed"},
        {"walk TARGET [SECONDS]", "steer the active character with the joystick until it touches TARGET"},
        {"drive TARGET [SECONDS]", "drive the car with its driving controls until it touches TARGET (default 60 s)"},
        {"key KEY", "press and release a key"},
        {"face TARGET", "steer the active character towards TARGET until the main camera shows it (at most 3 s)"},
        {"point TARGET", "a pointer press at TARGET's screen position (main camera), on a world object's collider"},
        {"clock +DURATION | -DURATION", "move the device clock (s, m, h, d)"},
        {"call Type.method [ARG]", "call a button-bound method directly"},
        {"net on|off", "internet reachability"},
        {"ads NETWORK fill|nofill [KIND]", "NETWORK primary|fallback|all; KIND banner|native|interstitial|rewarded|appopen"},
        {"ad-user watch|close|fail", "what the user does with full-screen adverts from now on"},
        {"consent OUTCOME", "update-error|no-form|not-required|required|form-error|dismiss-error"},
        {"background", "the app goes to the background"},
        {"foreground", "the app comes back to the foreground"},
        {"shot NAME", "write NAME.png of the window (whisker run --window); nothing without a window"},
        {"set KEY int|float|string VALUE", "write a stored setting"},
        {"delete KEY", "delete a stored setting"},
        {"expect log \"TEXT\"", "a line equal to TEXT was logged since the previous expect log"},
        {"expect log-has \"TEXT\"", "a line containing TEXT was logged since the previous expect log"},
        {"expect no-log \"TEXT\"", "no line equal to TEXT since the previous expect log"},
        {"expect pref KEY VALUE", "a stored setting (VALUE absent for a missing key)"},
        {"expect active TARGET true|false", "whether TARGET is active in the hierarchy"},
        {"expect text TARGET \"TEXT\"", "the text shown by TARGET"},
        {"expect scene NAME", "the active scene"},
        {"expect timescale VALUE", "the time scale"},
        {"expect field TARGET.Type.field VALUE [TOL]", "an authored field of a component (numbers within TOL, 0.001)"},
        {"expect near TARGET TARGET METRES", "the first within METRES of the second, on the ground"},
        {"expect position TARGET X Y Z [TOL]", "where TARGET stands (within TOL, 0.1)"},
        {"expect animator TARGET STATE", "TARGET's animator is in STATE, or has the trigger STATE set; NAME=true|false: a bool"},
        {"expect picture TARGET NAME", "the sprite TARGET's image shows"},
        {"expect enabled TARGET.Type true|false", "a component's enabled flag"},
        {"expect interactable TARGET true|false", "whether a button takes presses"},
        {"expect error-log \"TEXT\"", "an error line containing TEXT since the previous expect log"},
        {"expect banner top|bottom|center|custom shown|hidden", "a banner advert at that position"},
        {"expect opened \"URL\"", "the game opened URL outside itself since launch"},
        {"expect link \"URL\"", "the same as expect opened"},
        {"expect event \"NAME\"", "the analytics event NAME was logged since launch"},
        {"expect quit", "the game quit (Exit); launch starts it again"},
    };
    return help;
}

bool ScenarioRunner::knowsCommand(const std::string& word) {
    // "wait SECONDS" is cut at its first space to "wait"; "fresh" has no space, so find gives npos
    // and substr keeps it whole.
    for (const auto& [command, what] : commandHelp())
        if (command.substr(0, command.find(' ')) == word) return true;
    return false;
}

bool ScenarioRunner::run(const Scenario& scenario) {
    bool allOk = true;
    // runLine stands on the left of && on purpose: the other way round, the first failure would
    // stop the remaining lines from running. A scenario without lines gives true.
    for (const ScenarioLine& line : scenario.lines) allOk = runLine(line) && allOk;
    return allOk;
}

bool ScenarioRunner::runLine(const ScenarioLine& line) {
    // words must not be empty here; parseScenario leaves out lines without words, and any other
    // caller has to do the same.
    auto it = handlers_.find(line.words[0]);
    Outcome outcome = it == handlers_.end() ? Outcome{false, "unknown command " + inQuotes(line.words[0])}
                                            : (this->*(it->second))(line);
    // Passes are counted for expectations alone, failures for commands too. A file with three good
    // commands and two good expectations adds 2 to passed_, while a tap that cannot be made adds 1
    // to failed_.
    if (outcome.ok) {
        if (outcome.expectation) {
            ++passed_;
            // Each line leaves at once, so a run that is killed has said everything it passed.
            if (echoPasses_) out_ << "ok    " << line.where() << "  " << line.text << std::endl;
        }
        return true;
    }
    ++failed_;
    out_ << "FAIL  " << line.where() << "  " << line.text << "  -- " << outcome.message << std::endl;
    return false;
}

// Counts a failure that belongs to no played line, such as a file that could not be read, so that
// it shows in the same totals.
void ScenarioRunner::noteFailure(const std::string& problem) {
    ++failed_;
    out_ << "FAIL  " << problem << "\n";
}

// An Outcome built from {} means success, so callers return this result only when ok is false. An
// app that has quit gets its own message, since forgetting the launch and the game ending itself
// are different mistakes in a scenario.
ScenarioRunner::Outcome ScenarioRunner::needLaunched() const {
    if (session_.launched()) return {};
    if (session_.quit()) return {false, "the app has quit (launch or relaunch starts it again)"};
    return {false, "the app is not launched (use launch first)"};
}

ScenarioRunner::Outcome ScenarioRunner::fresh(const ScenarioLine&) {
    session_.fresh();
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::launch(const ScenarioLine&) {
    // The order matters: the device settings are applied after the launch, so that those given
    // earlier hold in the new run. The cursor is set last, so later log expectations look only at
    // lines logged from here on, not at what the launch or the settings logged.
    session_.launch();
    applyDeviceSettings();
    logCursor_ = LogSinks::captured().size();
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::relaunch(const ScenarioLine&) {
    // A relaunch resets process-wide fields, so net, consent and advert settings have to be put
    // back afterwards. The log cursor moves to the end, and lines of the previous run can no
    // longer satisfy an expectation.
    session_.relaunch();
    applyDeviceSettings();
    logCursor_ = LogSinks::captured().size();
    return {};
}

// Applies a setting at once and remembers it for later launches. A named setting replaces the
// earlier one of that name, so after net off and net on only net on is replayed. An empty name is
// always appended, for settings that build on each other. The function is kept, so it must hold
// its values by copy and not refer to the scenario line.
void ScenarioRunner::keepDeviceSetting(const std::string& name, std::function<void()> apply) {
    apply();
    if (!name.empty())
        for (auto& [kept, keptApply] : deviceSettings_)
            if (kept == name) {
                keptApply = std::move(apply);
                return;
            }
    deviceSettings_.emplace_back(name, std::move(apply));
}

void ScenarioRunner::applyDeviceSettings() {
    for (auto& [name, apply] : deviceSettings_) apply();
}

ScenarioRunner::Outcome ScenarioRunner::wait(const ScenarioLine& line) {
    double seconds = 0;
    // The arguments are checked before the launch, so a mistyped line is reported as such even
    // when no app is running.
    if (line.words.size() != 2 || !parseSeconds(line.words[1], seconds))
        return {false, "wait needs a number of seconds"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    session_.runFor(seconds);
    return {};
}

// Plays frames until the condition holds or the limit is used up. The limit is counted in frames,
// not by a clock: 30 s at 1/60 s is about 1800 frames, however fast they are computed. The
// condition may be called twice in a row with nothing played in between, so it should only look
// and change nothing.
ScenarioRunner::Outcome ScenarioRunner::runUntil(const std::function<bool()>& reached, double limitSeconds,
                                                 const std::string& what,
                                                 const std::function<std::string()>& found) {
    if (Outcome o = needLaunched(); !o.ok) return o;
    int frames = static_cast<int>(std::ceil(limitSeconds / Session::kFrame));
    // The condition is tested before each frame, so one that already holds costs no frame. An
    // interrupted session ends the loop early.
    for (int i = 0; i < frames && !reached() && !session_.interrupted(); ++i) session_.frame();
    // Asked again because the last frame played may be the one that fulfilled it, and because the
    // loop can also end by interruption.
    if (reached()) return {};
    return {false, "expected " + what + " within " + formatFloat(limitSeconds) + " s, found " + found()};
}

ScenarioRunner::Outcome ScenarioRunner::until(const ScenarioLine& line) {
    // Handled first because its limit is the third word, where the other two forms have a name.
    if (line.words.size() >= 2 && line.words[1] == "downloads") return untilDownloads(line);
    if (line.words.size() < 3 || line.words.size() > 4) return {false, "until scene NAME [SECONDS] or until active TARGET [SECONDS]"};
    double limit = 30;
    if (line.words.size() == 4 && !parseSeconds(line.words[3], limit)) return {false, "the limit must be seconds"};
    const std::string& what = line.words[1];
    const std::string& name = line.words[2];
    if (what == "scene")
        return runUntil([&] { return SceneManager::activeSceneName() == name; }, limit, "scene " + name,
                        [] { return "scene " + SceneManager::activeSceneName(); });
    if (what == "active")
        return runUntil(
            [&] {
                // The target is looked up anew before every frame: it may not exist until a scene
                // has loaded, and an object kept from an earlier frame could be gone by now.
                TargetLookup t = findTarget(name);
                return t.object && t.object->activeInHierarchy();
            },
            limit, name + " active", [&] {
                TargetLookup t = findTarget(name);
                // Separates a target that is there but inactive from one that the lookup could not
                // find.
                return t.object ? std::string("it inactive") : t.problem;
            });
    return {false, "until scene or until active"};
}

// Downloads take real time, so frames wait a little for the network while any is running.
ScenarioRunner::Outcome ScenarioRunner::untilDownloads(const ScenarioLine& line) {
    double limit = 10;
    if (line.words.size() > 3 || (line.words.size() == 3 && !parseSeconds(line.words[2], limit)))
        return {false, "until downloads [SECONDS]"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    // Real time, measured by the system's steady clock; the clock command moves the game's Clock
    // and does not touch this deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (HttpClient::shared().inFlight() > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return {false, "expected the downloads done within " + formatFloat(limit) + " s, found " +
                               std::to_string(HttpClient::shared().inFlight()) + " running"};
        // Frames go on during the wait so that the game keeps running. Each turn plays one frame
        // but sleeps only 2 ms, so game time can run well ahead of real time here; a scenario
        // should not count on how much of it passes.
        session_.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    session_.frame();  // the routines that waited on them go on
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::key(const ScenarioLine& line) {
    if (line.words.size() != 2) return {false, "key needs one key name"};
    auto code = keyCodeFromName(line.words[1]);
    if (!code) return {false, "unknown key " + line.words[1]};
    if (Outcome o = needLaunched(); !o.ok) return o;
    Input::queueKeyPress(*code);
    // Two frames, so that the press and the release that follows it are both played before the
    // next line.
    session_.frame();
    session_.frame();
    return {};
}

// Finds the component by type name, chooses the method that fits the written argument, calls it
// and plays one frame. It goes straight to the method and does not ask whether a button could be
// pressed; tap is the command that does.
ScenarioRunner::Outcome ScenarioRunner::call(const ScenarioLine& line) {
    if (line.words.size() < 2 || line.words.size() > 3) return {false, "call Type.method [ARG]"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    const std::string& target = line.words[1];
    auto dot = target.find('.');
    if (dot == std::string::npos) return {false, "call needs Type.method"};
    std::string type = target.substr(0, dot), method = target.substr(dot + 1);
    const ComponentType* info = ComponentRegistry::find(type);
    if (!info) return {false, "no component type " + type};
    Component* component = nullptr;
    // Takes the first object in the order of GameObject::all() that has the type and is active in
    // the hierarchy. A disabled component on an active object still qualifies.
    for (GameObject* o : GameObject::all())
        if (Component* c = o->GetComponent(type); c && o->activeInHierarchy()) {
            component = c;
            break;
        }
    if (!component) return {false, "no live " + type};
    MethodArg arg;
    const MethodInfo* m = nullptr;
    // The kinds are tried in a fixed order: int, float, bool, string, object. For the argument 5
    // the int form wins, and the float form is used only if the method has no int form; 2.5 is no
    // int and goes on to float. A method with both a string and an object form gets the string. A
    // branch is taken only once m is found, so m is still null at the end if nothing fitted.
    if (line.words.size() == 2) {
        m = info->method(method, ArgKind::None);
    } else if (int i = 0; parseInt(line.words[2], i) && (m = info->method(method, ArgKind::Int))) {
        arg.kind = ArgKind::Int;
        arg.intValue = i;
    } else if (double d = 0; parseNumber(line.words[2], d) && (m = info->method(method, ArgKind::Float))) {
        arg.kind = ArgKind::Float;
        arg.floatValue = static_cast<float>(d);
    } else if ((line.words[2] == "true" || line.words[2] == "false") && (m = info->method(method, ArgKind::Bool))) {
        arg.kind = ArgKind::Bool;
        arg.boolValue = line.words[2] == "true";
    } else if ((m = info->method(method, ArgKind::String))) {
        arg.kind = ArgKind::String;
        arg.stringValue = line.words[2];
    } else if ((m = info->method(method, ArgKind::Object))) {
        TargetLookup t = findTarget(line.words[2]);
        if (!t.object) return {false, t.problem};
        arg.kind = ArgKind::Object;
        arg.object = t.object;
    }
    if (!m) return {false, type + " has no button-bound method " + method + " taking that argument"};
    Engine::guard(component, "call", [&] { m->call(*component, arg); });
    session_.frame();
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::net(const ScenarioLine& line) {
    if (line.words.size() != 2 || (line.words[1] != "on" && line.words[1] != "off")) return {false, "net on|off"};
    bool on = line.words[1] == "on";
    // Works without a launched app: the setting takes effect now and is applied again after each
    // launch.
    keepDeviceSetting("net", [on] { Network::setReachable(on); });
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::consent(const ScenarioLine& line) {
    // A wrong number of words and an unknown name both end as an empty optional, so one test
    // covers them.
    auto outcome = line.words.size() == 2 ? ConsentSimulator::outcomeNamed(line.words[1]) : std::nullopt;
    if (!outcome) return {false, "consent update-error|no-form|not-required|required|form-error|dismiss-error"};
    keepDeviceSetting("consent", [o = *outcome] { ConsentSimulator::setOutcome(o); });
    return {};
}

// The app-open advert belongs to the primary network; its simulator is a separate one.
ScenarioRunner::Outcome ScenarioRunner::ads(const ScenarioLine& line) {
    const auto& w = line.words;
    const char* usage = "ads primary|fallback|all fill|nofill [banner|native|interstitial|rewarded|appopen]";
    if (w.size() < 3 || w.size() > 4 || (w[2] != "fill" && w[2] != "nofill")) return {false, usage};
    bool fill = w[2] == "fill";
    bool all = w[1] == "all";
    // An empty network stands for all of them, so a name that is not known has to be caught
    // separately by the next line.
    auto network = all ? std::nullopt : AdSimulator::networkNamed(w[1]);
    if (!all && !network) return {false, usage};
    std::string kindName = w.size() == 4 ? w[3] : "";
    bool appOpen = kindName.empty() || kindName == "appopen";
    bool appOpenOnly = kindName == "appopen";
    if (appOpenOnly && network == AdNetwork::Fallback) return {false, "the fallback network has no app-open advert"};
    // kind stays empty both when no kind was given and for appopen, which has its own simulator;
    // appOpenOnly tells the two cases apart later on.
    auto kind = kindName.empty() || appOpenOnly ? std::nullopt : AdSimulator::kindNamed(kindName);
    if (!kindName.empty() && !appOpenOnly && !kind) return {false, usage};
    // Kept without a name, so earlier ads lines are not replaced but replayed in order: after "ads
    // all nofill" and "ads primary fill banner" a new launch again ends with only the primary
    // banner filled. The captures are copies because the function outlives this call.
    keepDeviceSetting("", [=] {
        if (!appOpenOnly) {
            if (all && kind) AdSimulator::setFill(*kind, fill);
            else if (all) AdSimulator::setFill(fill);
            else if (kind) AdSimulator::setFill(*network, *kind, fill);
            else AdSimulator::setFill(*network, fill);
        }
        // Without a kind this runs in addition to the calls above, with appopen it runs alone. For
        // "all" the network is empty and so not equal to Fallback, which lets the app-open advert
        // change too; "ads fallback fill" leaves it as it was.
        if (appOpen && network != AdNetwork::Fallback) AppOpenSimulator::setFill(fill);
    });
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::adUser(const ScenarioLine& line) {
    auto action = line.words.size() == 2 ? AdSimulator::userActionNamed(line.words[1]) : std::nullopt;
    if (!action) return {false, "ad-user watch|close|fail"};
    // Kept under its own name, so only the last choice is replayed after a launch.
    keepDeviceSetting("ad-user", [a = *action] { AdSimulator::setUserAction(a); });
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::appState(const ScenarioLine& line) {
    // Two commands share this handler, so the message takes the name from the line itself.
    if (line.words.size() != 1) return {false, line.words[0] + " takes no argument"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    if (line.words[0] == "background")
        AppStateNotifier::background();
    else
        AppStateNotifier::foreground();
    session_.frame();
    return {};
}

// A picture's name is one plain file name, so a scenario cannot write outside the shots folder.
ScenarioRunner::Outcome ScenarioRunner::shot(const ScenarioLine& line) {
    if (line.words.size() != 2) return {false, "shot NAME"};
    const std::string& name = line.words[1];
    // Neither slash nor backslash is in the allowed set, and a leading dot is refused, which rules
    // out ".." and hidden files. "menu-1.b" passes, "../menu" does not.
    bool plain = !name.empty() && name.front() != '.' && name.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.") == std::string::npos;
    if (!plain) return {false, "a shot's NAME is letters, digits, '-', '_' and '.'"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    // Without a shot taker the command succeeds and writes nothing, so the same scenario runs with
    // and without a window. The name and the launch are checked before this, so those mistakes
    // show in both cases.
    if (!shotTaker_) return {};
    if (std::string problem = shotTaker_(name); !problem.empty()) return {false, problem};
    return {};
}

// Asks for no launch, so a scenario can prepare the store before the app starts.
ScenarioRunner::Outcome ScenarioRunner::set(const ScenarioLine& line) {
    if (line.words.size() != 4) return {false, "set KEY int|float|string VALUE"};
    const std::string& key = line.words[1];
    const std::string& type = line.words[2];
    const std::string& value = line.words[3];
    if (type == "string") {
        StoredSettings::SetString(key, value);
    } else if (int i = 0; type == "int" && parseInt(value, i)) {
        StoredSettings::SetInt(key, i);
    } else if (double d = 0; type == "float" && parseNumber(value, d)) {
        StoredSettings::SetFloat(key, static_cast<float>(d));
    } else {
        return {false, "set KEY int|float|string VALUE, with a value of that type"};
    }
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::remove(const ScenarioLine& line) {
    if (line.words.size() != 2) return {false, "delete KEY"};
    // Whether the key was there is not reported; the line succeeds either way.
    StoredSettings::DeleteKey(line.words[1]);
    return {};
}

// Chooses the check by its kind and by the number of words together. A text with spaces that lacks
// its quotes gives too many words: expect text Title Two Words has 5 instead of 4 and ends as an
// unknown expectation. No launch is required here, so quit and pref can also be checked while no
// app is running.
ScenarioRunner::Outcome ScenarioRunner::expect(const ScenarioLine& line) {
    const auto& w = line.words;
    const std::size_t n = w.size();
    const std::string kind = n > 1 ? w[1] : "";
    Outcome o{false, "unknown expectation (help all lists them)"};
    if (n == 3 && kind == "log") o = expectLog(w[2], true);
    else if (n == 3 && kind == "log-has") o = expectLog(w[2], false);
    else if (n == 3 && kind == "no-log") o = expectNoLog(w[2]);
    else if (n == 3 && kind == "error-log") o = expectErrorLog(w[2]);
    else if (n == 4 && kind == "pref") o = expectPref(w[2], w[3]);
    else if (n == 4 && kind == "active") o = expectActive(w[2], w[3]);
    else if (n == 3 && kind == "scene") o = expectScene(w[2]);
    else if (n == 3 && kind == "timescale") o = expectTimescale(w[2]);
    else if (n == 4 && kind == "text") o = expectText(w[2], w[3]);
    else if ((n == 4 || n == 5) && kind == "field") o = expectField(w[2], w[3], n == 5 ? w[4] : "");
    else if (n == 5 && kind == "near") o = expectNear(w[2], w[3], w[4]);
    else if ((n == 6 || n == 7) && kind == "position") o = expectPosition(w[2], {w[3], w[4], w[5]}, n == 7 ? w[6] : "0.1");
    else if (n == 4 && kind == "animator") o = expectAnimator(w[2], w[3]);
    else if (n == 4 && kind == "picture") o = expectPicture(w[2], w[3]);
    else if (n == 4 && kind == "enabled") o = expectEnabled(w[2], w[3]);
    else if (n == 4 && kind == "interactable") o = expectInteractable(w[2], w[3]);
    else if (n == 4 && kind == "banner") o = expectBanner(w[2], w[3]);
    else if (n == 3 && (kind == "opened" || kind == "link")) o = expectOpened(w[2]);
    else if (n == 3 && kind == "event") o = expectEvent(w[2]);
    else if (n == 2 && kind == "quit") o = expectQuit();
    // Set after the check, because the checks return fresh Outcomes without this flag; without it
    // runLine would neither count nor print a pass.
    o.expectation = true;
    return o;
}

// Searches forward from the cursor and moves it just past the line found, so log expectations have
// to follow the order of the log. With the lines A, B, C, a match on B uses up A as well: after it
// C can still be found, A cannot. A failed search leaves the cursor where it was.
ScenarioRunner::Outcome ScenarioRunner::expectLog(const std::string& text, bool exact) {
    const auto& lines = LogSinks::captured();
    for (std::size_t i = logCursor_; i < lines.size(); ++i) {
        bool match = exact ? lines[i].text == text : lines[i].text.find(text) != std::string::npos;
        if (match) {
            logCursor_ = i + 1;
            return {};
        }
    }
    // If the captured list is shorter than the cursor, both this test and the min below keep the
    // unsigned subtraction from wrapping round.
    std::string last = lines.size() > logCursor_ ? inQuotes(lines.back().text) : "nothing";
    return {false, std::string("expected a log line ") + (exact ? "equal to " : "containing ") + inQuotes(text) +
                       ", found " + std::to_string(lines.size() - std::min(lines.size(), logCursor_)) +
                       " other lines (the last " + last + ")"};
}

// Looks at everything from the cursor to the newest line and compares whole lines, not parts. The
// cursor stays, so an expect log that follows sees the same lines. An expect log placed before it
// shortens the stretch that is examined.
ScenarioRunner::Outcome ScenarioRunner::expectNoLog(const std::string& text) {
    const auto& lines = LogSinks::captured();
    for (std::size_t i = logCursor_; i < lines.size(); ++i)
        if (lines[i].text == text) return {false, "expected no log line " + inQuotes(text) + ", found one"};
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::expectPref(const std::string& key, const std::string& value) {
    std::string found = storedValue(key);
    std::string kind = StoredSettings::store().kindOf(key);
    // splitWords has already removed the quotes from the scenario's value, so a string setting is
    // also compared with its quotes put back: the written "red" arrives as red, while storedValue
    // gives it quoted.
    bool ok = found == value || (kind == "string" && found == inQuotes(value));
    // A float may be written in another way than it prints: 0.50 differs from the printed 0.5 as
    // text, so the numbers are compared as well, within 0.0001. Ints have no such second chance,
    // and 5.0 does not match a stored 5.
    if (!ok && kind == "float") {
        double a = 0;
        ok = parseNumber(value, a) && std::abs(a - StoredSettings::GetFloat(key)) < 1e-4;
    }
    if (ok) return {};
    return {false, "expected " + key + " " + value + ", found " + found};
}

ScenarioRunner::Outcome ScenarioRunner::expectActive(const std::string& target, const std::string& value) {
    if (value != "true" && value != "false") return {false, "expect active TARGET true|false"};
    TargetLookup t = findTarget(target);
    bool want = value == "true";
    // A target that does not exist is a misspelt one, whichever way the expectation goes.
    if (!t.object) return {false, "expected " + target + (want ? " active" : " inactive") + ", found " + t.problem};
    bool active = t.object->activeInHierarchy();
    if (active == want) return {};
    return {false, "expected " + target + (want ? " active" : " inactive") + ", found it " +
                       (active ? "active" : "inactive")};
}

// Goes through the conditions for a press one by one, each with its own message: the target
// exists, has a Button itself, can be pressed, and is not covered. Only then is the button
// pressed.
ScenarioRunner::Outcome ScenarioRunner::tap(const ScenarioLine& line) {
    if (line.words.size() != 2) return {false, "tap needs one target"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    TargetLookup t = findTarget(line.words[1]);
    if (!t.object) return {false, t.problem};
    auto* button = t.object->GetComponent<Button>();
    if (!button) return {false, line.words[1] + " is not a button"};
    if (!button->canBePressed())
        return {false, "expected " + line.words[1] + " pressable, found it " + whyNotPressable(*button)};
    // A finger presses what is on top: a panel or dialog over the button takes the press.
    if (!UI::reachable(*button)) {
        GameObject* cover = UI::coveredBy(*button);
        return {false, "expected " + line.words[1] + " pressable, found it covered by " + (cover ? cover->name() : "other graphics")};
    }
    // The press goes to the button directly and not through the pointer, which is why the cover
    // had to be tested by hand above. The frame lets the game react before the next line.
    button->press();
    session_.frame();
    return {};
}

// Supplies bringTo with a Steering guide and a default limit of 30 s. The character is looked up
// only when bringTo calls the maker, after the line, the launch and the target have been checked.
ScenarioRunner::Outcome ScenarioRunner::walk(const ScenarioLine& line) {
    return bringTo(line, 30, [](GameObject& target, std::string& problem) -> std::unique_ptr<Guide> {
        GameObject* character = activeCharacter();
        if (!character) {
            problem = "no character is served by the on-screen controls";
            return nullptr;
        }
        return std::make_unique<Steering>(*character, target);
    });
}

ScenarioRunner::Outcome ScenarioRunner::drive(const ScenarioLine& line) {
    // Same course as walk with another guide; the default limit is 60 s.
    return bringTo(line, 60, [](GameObject& target, std::string& problem) -> std::unique_ptr<Guide> {
        CarController* car = drivenCar();
        if (!car) {
            problem = "no car's driving controls are on the screen";
            return nullptr;
        }
        return std::make_unique<Driving>(*car, target);
    });
}

// Shared by walk and drive: lets the guide work the controls and plays one frame after each
// steering step until the guide stops, the target vanishes, the limit is reached or the session is
// interrupted. limit arrives as the default and is overwritten by the line's own value. makeGuide
// returns null with a problem when there is nothing to steer.
ScenarioRunner::Outcome ScenarioRunner::bringTo(const ScenarioLine& line, double limit, const GuideMaker& makeGuide) {
    const std::string usage = line.words[0] + " TARGET [SECONDS]";
    if (line.words.size() < 2 || line.words.size() > 3) return {false, usage};
    if (line.words.size() == 3 && !parseSeconds(line.words[2], limit)) return {false, "the limit must be seconds"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    TargetLookup t = findTarget(line.words[1]);
    if (!t.object) return {false, t.problem};
    std::string problem;
    std::unique_ptr<Guide> guide = makeGuide(*t.object, problem);
    if (!guide) return {false, problem};
    // The frames can remove the target, as when a pick-up is collected, so it is held by a Ref
    // that can be tested before each use.
    Ref<GameObject> target(t.object);
    int frames = static_cast<int>(std::ceil(limit / Session::kFrame));
    bool moving = true;
    // steer() comes last in the condition, so it is not called for a vanished target, an
    // interrupted session or a used-up limit. When it returns false, moving keeps that answer for
    // the verdict below.
    for (int i = 0; i < frames && target && !session_.interrupted() && (moving = guide->steer()); ++i) session_.frame();
    // The controls are let go on every way out of the loop, and one more frame lets the release
    // take effect; otherwise the input would still be held when the next line starts.
    guide->release();
    session_.frame();
    if (!target) return {};  // reached and used up (a pick-up, a volume that switched itself off)
    // A guide that stopped by itself counts as arrived. If the time ran out instead, half a metre
    // is close enough: 0.4 m away passes, 0.6 m fails.
    if (!moving || guide->remaining() <= 0.5f) return {};
    return {false, "expected to reach " + line.words[1] + " within " + formatFloat(limit) + " s, found it " +
                       formatFloat(guide->remaining()) + " m away"};
}

namespace {
// In the middle three fifths of the main camera's view, where a thumb can tap it.
bool inView(const GameObject& target) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    Vec3 p = camera->WorldToScreenPoint(target.transform().position());
    float width = static_cast<float>(Screen::width());
    // z must be positive, since a point behind the camera can also land on coordinates within the
    // screen. On a screen 1000 wide x has to lie between 200 and 800; the height is used in full.
    return p.z > 0 && p.x > 0.2f * width && p.x < 0.8f * width && p.y > 0 && p.y < static_cast<float>(Screen::height());
}
}  // namespace

// The thumb pushes the joystick towards the target until the camera behind the character shows it.
ScenarioRunner::Outcome ScenarioRunner::face(const ScenarioLine& line) {
    // Unlike bringTo, success is judged by the view and not by distance, so the character need not
    // arrive.
    if (line.words.size() != 2) return {false, "face needs one target"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    TargetLookup t = findTarget(line.words[1]);
    if (!t.object) return {false, t.problem};
    GameObject* character = activeCharacter();
    if (!character) return {false, "no character is served by the on-screen controls"};
    Ref<GameObject> target(t.object);
    Steering steering(*character, *t.object);
    constexpr double kLimit = 3;
    // At most 3 s, about 180 frames. The view is tested before steering, so a target already in
    // view moves nobody. The loop also ends when steer() has nothing left to do, and the view then
    // decides.
    for (int i = 0; i < kLimit / Session::kFrame && target && !inView(*target) && steering.steer(); ++i)
        session_.frame();
    steering.release();
    session_.frame();
    // A target that vanished on the way counts as success, as it does for walk and drive. The view
    // is tested again because the release frame may have moved the camera.
    if (!target || inView(*target)) return {};
    return {false, "expected " + line.words[1] + " in view within 3 s"};
}

ScenarioRunner::Outcome ScenarioRunner::point(const ScenarioLine& line) {
    if (line.words.size() != 2) return {false, "point needs one target"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    TargetLookup t = findTarget(line.words[1]);
    if (!t.object) return {false, t.problem};
    Vec2 screen;
    // An object with a UIRect gives its position directly and needs no camera; others are
    // projected through the main camera.
    if (auto* rect = t.object->GetComponent<UIRect>()) {
        screen = rect->anchoredPosition;
    } else if (Camera* camera = Camera::main()) {
        // A creature is tapped on its body, as a player would, not at its feet.
        const auto* body = t.object->GetComponent<Collider>();
        const Transform& at = t.object->transform();
        // The collider's centre is given relative to the object, so it is turned into a world
        // point first. Without a collider the object's own position is used.
        Vec3 p = camera->WorldToScreenPoint(body ? at.TransformPoint(body->center) : at.position());
        // Tested before the screen borders, because x and y say nothing useful about a point
        // behind the camera.
        if (p.z <= 0) return {false, line.words[1] + " is behind the main camera"};
        if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(Screen::width()) || p.y > static_cast<float>(Screen::height()))
            return {false, line.words[1] + " is off the screen"};
        screen = {p.x, p.y};
    } else {
        return {false, "there is no main camera"};
    }
    Input::queuePointerPress(screen);
    // Two frames, as for key, so that the queued press is played out before the next line.
    session_.frame();
    session_.frame();
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::clock(const ScenarioLine& line) {
    // The shortest valid form has three characters: sign, digit and unit.
    if (line.words.size() != 2 || line.words[1].size() < 3) return {false, "clock +DURATION or -DURATION"};
    const std::string& d = line.words[1];
    char sign = d.front(), unit = d.back();
    double amount = 0;
    // The number is what lies between the first and the last character: "+2h" gives 2.
    if ((sign != '+' && sign != '-') || !parseNumber(d.substr(1, d.size() - 2), amount))
        return {false, "clock +DURATION or -DURATION, like +2h"};
    // 0 marks an unknown unit. "+2h" becomes 2 * 3600 = 7200 s forward and "-30m" becomes 1800 s
    // back.
    double scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
    if (scale == 0) return {false, "the clock moves in s, m, h or d"};
    // Moves the clock from where it stands, so two lines add up. It is not kept as a device
    // setting, and launching does not apply it a second time.
    Clock::advance((sign == '-' ? -1 : 1) * amount * scale);
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::expectText(const std::string& target, const std::string& text) {
    TargetLookup t = findTarget(target);
    if (!t.object) return {false, t.problem};
    auto* label = t.object->GetComponent<Text>();
    // A target without a Text of its own is judged by one below it, so a button can be named to
    // check its caption. The text has to match exactly, including case and spaces.
    if (!label) label = t.object->GetComponentInChildren<Text>(true);
    if (!label) return {false, target + " shows no text"};
    if (label->text == text) return {};
    return {false, "expected " + target + " to show " + inQuotes(text) + ", found " + inQuotes(label->text)};
}

ScenarioRunner::Outcome ScenarioRunner::expectScene(const std::string& name) {
    if (SceneManager::activeSceneName() == name) return {};
    return {false, "expected scene " + name + ", found " + SceneManager::activeSceneName()};
}

ScenarioRunner::Outcome ScenarioRunner::expectTimescale(const std::string& value) {
    double want = 0;
    if (!parseNumber(value, want)) return {false, "expect timescale VALUE"};
    // The small margin takes up rounding: 0.3 and 0.3000001 count as equal, 0.3 and 0.301 do not.
    if (std::abs(Time::timeScale() - want) < 1e-6) return {};
    return {false, "expected time scale " + value + ", found " + formatFloat(Time::timeScale())};
}

// ---- expectations about objects, components and the device ----

namespace {

// An empty result means neither word was written, which callers report as a wrong line and not as
// a failed comparison.
std::optional<bool> parseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// "TARGET.Type": the component of that type on the object TARGET names (any target form).
struct ComponentLookup {
    // Null when the lookup failed; problem then says why.
    Component* component = nullptr;
    std::string problem;
};

// Splits at the last dot, so the target may contain dots itself: "Row.1.Image" is the type Image
// on the target "Row.1". A type name therefore cannot contain one. A dot at the very start would
// leave no target and is refused.
ComponentLookup componentAt(const std::string& targetAndType) {
    auto dot = targetAndType.rfind('.');
    if (dot == std::string::npos || dot == 0) return {nullptr, "expected TARGET.Type, found " + targetAndType};
    std::string target = targetAndType.substr(0, dot), type = targetAndType.substr(dot + 1);
    TargetLookup t = findTarget(target);
    if (!t.object) return {nullptr, t.problem};
    Component* c = t.object->GetComponent(type);
    if (!c) return {nullptr, target + " has no " + type};
    return {c, ""};
}

// Prefers the component on the object itself and looks below it only if there is none, so a
// scenario can name a parent whose child carries the picture or the animator.
template <class T>
T* onOrUnder(GameObject& object) {
    if (T* own = object.GetComponent<T>()) return own;
    return object.GetComponentInChildren<T>(true);
}

}  // namespace

ScenarioRunner::Outcome ScenarioRunner::expectField(const std::string& spec, const std::string& want,
                                                    const std::string& tolerance) {
    // The last dot separates the field, and componentAt splits the rest again: "Car.Motor.speed"
    // gives the field speed of the component Motor on the target Car.
    auto dot = spec.rfind('.');
    if (dot == std::string::npos) return {false, "expect field TARGET.Type.field VALUE [TOLERANCE]"};
    ComponentLookup c = componentAt(spec.substr(0, dot));
    if (!c.component) return {false, c.problem};
    FieldValue found;
    std::string problem;
    if (!FieldReader::read(*c.component, spec.substr(dot + 1), found, problem)) return {false, problem};
    double wanted = 0, tol = 1e-3;
    if (!tolerance.empty() && !parseNumber(tolerance, tol)) return {false, "the tolerance must be a number"};
    // Compared as numbers only if the field has a number and the wanted value parses as one; in
    // the other cases the texts must be equal. With the default tolerance 2.0005 matches 2, while
    // 2.002 does not.
    bool ok = found.number && parseNumber(want, wanted) ? std::abs(*found.number - wanted) <= tol : found.text == want;
    if (ok) return {};
    return {false, "expected " + spec + " " + want + ", found " + found.text};
}

ScenarioRunner::Outcome ScenarioRunner::expectNear(const std::string& a, const std::string& b, const std::string& metres) {
    double limit = 0;
    if (!parseNumber(metres, limit)) return {false, "expect near TARGET TARGET METRES"};
    TargetLookup first = findTarget(a), second = findTarget(b);
    if (!first.object) return {false, first.problem};
    if (!second.object) return {false, second.problem};
    // The two targets are not treated alike: the first counts only by its position, the second is
    // handed over whole to distanceToTarget. The order in the scenario line can therefore matter.
    float distance = distanceToTarget(*second.object, first.object->transform().position());
    if (distance <= limit) return {};
    return {false, "expected " + a + " within " + metres + " m of " + b + ", found " + formatFloat(distance) + " m"};
}

ScenarioRunner::Outcome ScenarioRunner::expectPosition(const std::string& target, const std::array<std::string, 3>& xyz,
                                                       const std::string& tolerance) {
    double want[3] = {}, tol = 0;
    for (int i = 0; i < 3; ++i)
        if (!parseNumber(xyz[static_cast<std::size_t>(i)], want[i])) return {false, "expect position TARGET X Y Z [TOLERANCE]"};
    if (!parseNumber(tolerance, tol)) return {false, "the tolerance must be a number"};
    TargetLookup t = findTarget(target);
    if (!t.object) return {false, t.problem};
    Vec3 p = t.object->transform().position();
    Vec3 wanted{static_cast<float>(want[0]), static_cast<float>(want[1]), static_cast<float>(want[2])};
    // The tolerance is a straight-line distance, not one per axis. Being off by 0.08 in both x and
    // y makes about 0.113, which fails at the usual 0.1.
    if (Vec3::distance(p, wanted) <= tol) return {};
    return {false, "expected " + target + " at " + xyz[0] + " " + xyz[1] + " " + xyz[2] + ", found " + formatFloat(p.x) +
                       " " + formatFloat(p.y) + " " + formatFloat(p.z)};
}

ScenarioRunner::Outcome ScenarioRunner::expectAnimator(const std::string& target, const std::string& state) {
    TargetLookup t = findTarget(target);
    if (!t.object) return {false, t.problem};
    Animator* animator = onOrUnder<Animator>(*t.object);
    if (!animator) return {false, target + " has no animator"};
    // An equals sign selects the check of a bool parameter: "Open=true" asks for Open. A state
    // whose name contains that sign cannot be checked here.
    if (const std::size_t equals = state.find('='); equals != std::string::npos) {
        const std::string name = state.substr(0, equals), value = state.substr(equals + 1);
        if (value != "true" && value != "false") return {false, "expected PARAMETER=true or PARAMETER=false, found " + state};
        const bool set = animator->GetBool(name);
        if (set == (value == "true")) return {};
        return {false, "expected " + target + "'s animator with " + state + ", found " + name + (set ? "=true" : "=false")};
    }
    // Accepts a trigger that is set as well as the state itself, so the check does not depend on
    // whether the animator has already acted on the trigger.
    if (animator->currentState() == state || animator->triggerSet(state)) return {};
    return {false, "expected " + target + "'s animator in " + state + " or with that trigger set, found state " +
                       inQuotes(animator->currentState())};
}

ScenarioRunner::Outcome ScenarioRunner::expectPicture(const std::string& target, const std::string& sprite) {
    TargetLookup t = findTarget(target);
    if (!t.object) return {false, t.problem};
    Image* image = onOrUnder<Image>(*t.object);
    if (!image) return {false, target + " shows no image"};
    // An image without a sprite reads as none, so "expect picture TARGET none" checks for an empty
    // one.
    std::string shown = image->sprite ? image->sprite->name : "none";
    if (shown == sprite) return {};
    return {false, "expected " + target + " to show picture " + sprite + ", found " + shown};
}

ScenarioRunner::Outcome ScenarioRunner::expectEnabled(const std::string& targetAndType, const std::string& value) {
    auto want = parseBool(value);
    if (!want) return {false, "expect enabled TARGET.Type true|false"};
    ComponentLookup c = componentAt(targetAndType);
    if (!c.component) return {false, c.problem};
    // Looks at the component's own flag only; whether its object is active is a matter for expect
    // active.
    if (c.component->enabled() == *want) return {};
    return {false, "expected " + targetAndType + (*want ? " enabled" : " disabled") + ", found it " +
                       (*want ? "disabled" : "enabled")};
}

ScenarioRunner::Outcome ScenarioRunner::expectInteractable(const std::string& target, const std::string& value) {
    auto want = parseBool(value);
    if (!want) return {false, "expect interactable TARGET true|false"};
    TargetLookup t = findTarget(target);
    if (!t.object) return {false, t.problem};
    auto* button = t.object->GetComponent<Button>();
    if (!button) return {false, target + " is not a button"};
    // Reads the flag alone. tap asks for more, such as an active object and nothing on top, so a
    // button can pass here and still refuse a tap.
    if (button->interactable == *want) return {};
    return {false, "expected " + target + (*want ? " interactable" : " not interactable") + ", found it " +
                       (*want ? "not interactable" : "interactable")};
}

ScenarioRunner::Outcome ScenarioRunner::expectErrorLog(const std::string& text) {
    const auto& lines = LogSinks::captured();
    // Uses the same cursor as expect log and moves it too: an error found here also uses up the
    // ordinary lines before it. Lines not marked as errors are passed over even if they contain
    // the text.
    for (std::size_t i = logCursor_; i < lines.size(); ++i)
        if (lines[i].error && lines[i].text.find(text) != std::string::npos) {
            logCursor_ = i + 1;
            return {};
        }
    return {false, "expected an error line containing " + inQuotes(text) + " since the previous expect log, found none"};
}

ScenarioRunner::Outcome ScenarioRunner::expectBanner(const std::string& position, const std::string& state) {
    if (state != "shown" && state != "hidden") return {false, "expect banner top|bottom|center|custom shown|hidden"};
    bool shown = false;
    // One banner at the position is enough, whatever the others are. With no banners showing,
    // shown stays false and the expectation hidden holds.
    for (const ShowingBanner& banner : AdSimulator::showing().banners) shown = shown || toString(banner.position) == position;
    if (shown == (state == "shown")) return {};
    return {false, "expected a " + position + " banner " + state + ", found it " + (shown ? "shown" : "hidden")};
}

ScenarioRunner::Outcome ScenarioRunner::expectOpened(const std::string& url) {
    // The whole list is searched without a cursor, so order does not matter and the same address
    // can be expected twice after one opening. It has to match in full.
    const auto& opened = Application::openedUrls();
    if (std::find(opened.begin(), opened.end(), url) != opened.end()) return {};
    return {false, "expected the game to have opened " + inQuotes(url) + ", found " +
                       (opened.empty() ? std::string("nothing opened") : inQuotes(opened.back()) + " last")};
}

ScenarioRunner::Outcome ScenarioRunner::expectEvent(const std::string& name) {
    // As with opened addresses, a match is not used up and may lie anywhere in the list.
    for (const AnalyticsEvent& event : Analytics::events())
        if (event.name == name) return {};
    return {false, "expected the analytics event " + inQuotes(name) + ", found " +
                       std::to_string(Analytics::events().size()) + " other events"};
}

ScenarioRunner::Outcome ScenarioRunner::expectQuit() {
    // Holds only while the session reports that it has quit. The failure message tells a running
    // app from one that is not launched.
    if (session_.quit()) return {};
    return {false, session_.launched() ? "expected the app to have quit, found it running"
                                       : "expected the app to have quit, found it never launched"};
}

ScenarioRunner::Outcome ScenarioRunner::frames(const ScenarioLine& line) {
    int count = 0;
    // 0 is accepted and plays nothing; negative counts and fractions are refused.
    if (line.words.size() != 2 || !parseInt(line.words[1], count) || count < 0) return {false, "frames N"};
    if (Outcome o = needLaunched(); !o.ok) return o;
    // Does not stop for an interrupted session, unlike the loops in runUntil and bringTo, so
    // exactly N calls are made.
    for (int i = 0; i < count; ++i) session_.frame();
    return {};
}

}  // namespace wl::app
