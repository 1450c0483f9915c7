// A whole frame of window play at 1280x720: the game's update of the level scene (quest 0 under
// way, the follow camera on the kitten) and its picture drawn and shown. Needs a display; under Xvfb it
// measures Mesa's software renderer. Reports frames per second, the 99th-percentile frame and
// the game update's share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Session.h"
#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "platform/window/Window.h"

using namespace wl;

namespace {

void MainSceneFrameInWindow(benchmark::State& state) {
    std::string problem;
    std::unique_ptr<Window> window = Window::open({}, problem);
    if (!window) {
        state.SkipWithError(("no window: " + problem).c_str());
        return;
    }
    app::Session session({":memory:", WHISKER_CONTENT_DIR, "", false, 7u});
    StoredSettings::SetInt(SavedKeys::Tutorial, 1);
    StoredSettings::SetInt(SavedKeys::PrivacyPolicy, 1);
    StoredSettings::SetInt(SavedKeys::Quest, 0);
    modeon::mod = 0;
    SceneManager::loadNow("MainScene");
    for (int i = 0; i < 5 * 60; ++i) session.frame();  // past the opening shot
    if (QuestManager::instance) QuestManager::instance->StartOk();  // the timer runs
    for (int i = 0; i < 60; ++i) session.frame();

    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    std::vector<double> frameMs;
    double updateMs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        window->pumpEvents();
        session.frame();
        updateMs += msSince(start);
        window->present();
        frameMs.push_back(msSince(start));
    }
    std::sort(frameMs.begin(), frameMs.end());
    double total = 0;
    for (double ms : frameMs) total += ms;
    state.counters["fps"] = frameMs.empty() ? 0 : 1000.0 * static_cast<double>(frameMs.size()) / total;
    state.counters["update_ms"] = frameMs.empty() ? 0 : updateMs / static_cast<double>(frameMs.size());
    state.counters["p99_ms"] = frameMs.empty() ? 0 : frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
}
BENCHMARK(MainSceneFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
