#pragma once
// Runs scenarios against a session: commands drive the game as a player and its devices would,
// expectations check what the game did. Each expectation prints one line; a failed one names the
// file, the line, what was expected and what was found.
#include <array>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "app/Scenario.h"
#include "app/Session.h"
#include "app/Steering.h"

namespace wl::app {

class ScenarioRunner {
public:
    ScenarioRunner(Session& session, std::ostream& out);

    // Runs every line; false when an expectation failed or a command could not be carried out.
    bool run(const Scenario& scenario);
    // Runs one line (text play uses this); prints its outcome as `run` does.
    bool runLine(const ScenarioLine& line);

    // A problem outside any line (a file that cannot be read) counts as a failure too.
    void noteFailure(const std::string& problem);

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // The command words and what they do, for `help`.
    static const std::vector<std::pair<std::string, std::string>>& commandHelp();
    static bool knowsCommand(const std::string& word);
    void setEchoPasses(bool echo) { echoPasses_ = echo; }
    // What `shot NAME` does: writes the picture and returns "" or what went wrong. Without one
    // (no window), `shot` writes nothing.
    void setShotTaker(std::function<std::string(const std::string& name)> taker) { shotTaker_ = std::move(taker); }

private:
    struct Outcome {
        bool ok = true;
        std::string message;  // for a failure: what was expected and what was found
        bool expectation = false;
    };
    using Handler = Outcome (ScenarioRunner::*)(const ScenarioLine&);

    Outcome fresh(const ScenarioLine&);
    Outcome launch(const ScenarioLine&);
    Outcome relaunch(const ScenarioLine&);
    Outcome wait(const ScenarioLine&);
    Outcome until(const ScenarioLine&);
    Outcome untilDownloads(const ScenarioLine&);
    Outcome key(const ScenarioLine&);
    Outcome call(const ScenarioLine&);
    Outcome net(const ScenarioLine&);
    Outcome set(const ScenarioLine&);
    Outcome remove(const ScenarioLine&);
    Outcome expect(const ScenarioLine&);
    Outcome tap(const ScenarioLine&);
    Outcome walk(const ScenarioLine&);
    Outcome drive(const ScenarioLine&);
    Outcome face(const ScenarioLine&);
    Outcome point(const ScenarioLine&);
    Outcome clock(const ScenarioLine&);
    Outcome consent(const ScenarioLine&);
    Outcome ads(const ScenarioLine&);
    Outcome adUser(const ScenarioLine&);
    Outcome appState(const ScenarioLine&);
    Outcome frames(const ScenarioLine&);
    Outcome shot(const ScenarioLine&);
    // Settings of the device and its SDKs outlive a relaunch of the app: the runner keeps them
    // and applies them again, in order, after every launch, which resets the process. A named
    // setting replaces the earlier one of that name; an unnamed one adds to what came before.
    void keepDeviceSetting(const std::string& name, std::function<void()> apply);
    void applyDeviceSettings();

    Outcome expectLog(const std::string& text, bool exact);
    Outcome expectNoLog(const std::string& text);
    Outcome expectPref(const std::string& key, const std::string& value);
    Outcome expectActive(const std::string& target, const std::string& value);
    Outcome expectScene(const std::string& name);
    Outcome expectTimescale(const std::string& value);
    Outcome expectText(const std::string& target, const std::string& text);
    Outcome expectField(const std::string& spec, const std::string& want, const std::string& tolerance);
    Outcome expectNear(const std::string& a, const std::string& b, const std::string& metres);
    Outcome expectPosition(const std::string& target, const std::array<std::string, 3>& xyz, const std::string& tolerance);
    Outcome expectAnimator(const std::string& target, const std::string& state);
    Outcome expectPicture(const std::string& target, const std::string& sprite);
    Outcome expectEnabled(const std::string& targetAndType, const std::string& value);
    Outcome expectInteractable(const std::string& target, const std::string& value);
    Outcome expectErrorLog(const std::string& text);
    Outcome expectBanner(const std::string& position, const std::string& state);
    Outcome expectOpened(const std::string& url);
    Outcome expectEvent(const std::string& name);
    Outcome expectQuit();

    // Hands the controls to a guide that brings the player to TARGET within the line's limit
    // (or `limit`); the maker says why no guide can take them.
    using GuideMaker = std::function<std::unique_ptr<Guide>(GameObject& target, std::string& problem)>;
    Outcome bringTo(const ScenarioLine& line, double limit, const GuideMaker& makeGuide);

    Outcome needLaunched() const;
    Outcome runUntil(const std::function<bool()>& reached, double limitSeconds, const std::string& what,
                     const std::function<std::string()>& found);

    Session& session_;
    std::ostream& out_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::pair<std::string, std::function<void()>>> deviceSettings_;  // in the order given
    std::size_t logCursor_ = 0;  // expectations of the log look at the lines after it
    int passed_ = 0;
    int failed_ = 0;
    bool echoPasses_ = true;
    std::function<std::string(const std::string&)> shotTaker_;
};

}  // namespace wl::app
