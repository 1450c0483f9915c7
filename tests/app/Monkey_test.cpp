// A random player: taps on whatever buttons show, presses at random screen points, random keys,
// waits and relaunches, from a fresh install on. It must never crash; under the asan preset
// nothing may report. WHISKER_MONKEY_STEPS and WHISKER_MONKEY_SEED make a longer or another run
// (`make monkey`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"

using namespace wl;
using namespace wl::app;

namespace {

// An unset or empty variable gives the fallback. Text that does not begin with a number reads as
// 0, which for the step count means no steps.
unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Acts mostly through scenario commands, as a written walkthrough would. One generator makes all
// its choices and the session gets the same seed, so a run can be repeated by its seed.
class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : random_(seed), session_({":memory:", WHISKER_CONTENT_DIR, "", false, seed}), runner_(session_, out_) {}

    void start() { command("fresh\nconsent not-required\nlaunch"); }

    void step() {
        if (session_.quit()) return command("launch");  // a quit button or the back key ended it
        // Of 100 rolls, 45 tap a button, 15 press a key, 10 press the screen, 29 wait and only 99
        // itself relaunches. A wait lasts 0.1 to 3.0 seconds, as pick(30) gives 0 to 29.
        const int roll = pick(100);
        if (roll < 45) tapAVisibleButton();
        else if (roll < 60) command("key " + kKeys[static_cast<std::size_t>(pick(static_cast<int>(kKeys.size())))]);
        else if (roll < 70) pressAnywhere();
        else if (roll < 99) command("wait " + std::to_string(0.1 * (1 + pick(30))));
        else command("relaunch");
        scenesSeen_.insert(SceneManager::activeSceneName());
    }

    const std::set<std::string>& scenesSeen() const { return scenesSeen_; }

private:
    // Both bounds are inclusive, hence the minus one. The argument must be at least 1, so callers
    // rule out empty lists first.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // Parse errors and failed commands are ignored, because a random action may well be impossible
    // at that moment.
    void command(const std::string& text) {
        std::vector<std::string> errors;
        runner_.run(parseScenario("monkey.scenario", text + "\n", errors));
    }

    void tapAVisibleButton() {
        std::vector<Button*> buttons = UI::visibleButtons();
        if (buttons.empty()) return command("wait 0.5");
        buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))]->press();
        command("wait 0.1");
    }

    void pressAnywhere() {
        // The press is only queued; the wait after it runs the frames that deal with it.
        Input::queuePointerPress({static_cast<float>(pick(1920)), static_cast<float>(pick(1080))});
        command("wait 0.1");
    }

    static inline const std::vector<std::string> kKeys = {"escape", "space", "return", "w", "a", "s", "d", "e", "f", "1", "tab"};
    std::mt19937 random_;
    std::ostringstream out_;
    std::set<std::string> scenesSeen_;
    Session session_;
    // Declared last because it is built from the session and the output stream, and members are
    // built in order of declaration.
    ScenarioRunner runner_;
};

TEST(Monkey, RandomPlayNeverBreaksTheGame) {
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("WHISKER_MONKEY_SEED", 1));
    const unsigned long steps = fromEnvironment("WHISKER_MONKEY_STEPS", 300);
    // Clears what earlier tests in this process left behind, before the session is built.
    ProcessState::resetAll();
    Monkey monkey(seed);
    monkey.start();
    for (unsigned long i = 0; i < steps; ++i) monkey.step();
    LogSinks::setConsole(true);
    std::string seen;
    for (const std::string& scene : monkey.scenesSeen()) seen += scene + " ";
    std::cout << "the monkey saw " << seen << "\n";
    // Guards against an empty success, where the monkey never crashes because it never leaves the
    // menu. A very small step count can miss this.
    EXPECT_GE(monkey.scenesSeen().size(), 3u) << "it should get past the menu: " << seen;
}

}  // namespace
