// The scenario parser and the runner's target reader over any text. The game is launched once
// and left at its main menu; each input is parsed, its expectations run against that menu (they
// only read), and every argument of the other commands is looked up as a target as `tap` or
// `walk` would, without acting on it, so one input cannot change what the next one sees.
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "ads/CrossPromo.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "app/Targets.h"
#include "platform/core/SceneManager.h"

using namespace wl;

namespace {

// Never ended: ending a session resets the engine, whose state may already be gone at exit.
app::Session* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    CrossPromo::useFeedAddress("file:///nonexistent/feed.json");  // no network in a fuzz run
    session = new app::Session({.dataDir = ":memory:", .contentDir = fuzz::contentFolder()});
    session->launch();
    session->runFor(6.0);  // past the splash and the loading bar
    if (SceneManager::activeSceneName() != "MainMenu") {
        std::fprintf(stderr, "the game did not reach its main menu (it is at %s)\n", SceneManager::activeSceneName().c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const app::Scenario scenario = app::parseScenario("fuzz.scenario", fuzz::asText(data, size), errors);
    std::ostream discarded(nullptr);
    app::ScenarioRunner runner(*session, discarded);
    for (const app::ScenarioLine& line : scenario.lines) {
        app::ScenarioRunner::knowsCommand(line.words[0]);
        if (line.words[0] == "expect") {
            runner.runLine(line);
            continue;
        }
        for (std::size_t i = 1; i < line.words.size(); ++i) app::findTarget(line.words[i]);
    }
    return 0;
}
