/*
 * Plays the demo scenario against a throwaway store and prints each line as it runs, then a
 * summary of wins, coins, speed and memory. Setting up and playing are timed separately, and the
 * speed is simulated game seconds divided by the playing time. Wins are counted by a frame
 * observer that watches the level's success panel, independently of the scenario's own checks. The
 * exit code depends on whether every line held.
 */
#include "app/DemoCommand.h"

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "platform/core/TemporaryFolder.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/ui/Image.h"
#include "platform/store/StoredSettings.h"

namespace wl::app {
namespace {

// Counts the levels won: each time a level controller's success panel comes up.
class WinCounter {
public:
    // Counts the change from hidden to shown, not the frames: hidden, shown, shown, hidden, shown
    // makes 2 wins. A missing level or panel counts as hidden, so the next level's panel counts
    // anew.
    void look() {
        QuestManager* level = QuestManager::instance.get();
        Image* panel = level ? level->successBox.get() : nullptr;
        bool shown = panel && panel->gameObject().activeInHierarchy();
        if (shown && !shownBefore_) ++wins_;
        shownBefore_ = shown;
    }
    int wins() const { return wins_; }

private:
    bool shownBefore_ = false;
    int wins_ = 0;
};

std::string seconds(double s) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << s << " s";
    return out.str();
}

std::string fixed(double value, int decimals) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

// The most memory the process has held at once, in megabytes.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, so 51200 becomes 50 megabytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The steady clock is used because a change of the system time during the run must not alter the
// result.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int runDemo(const std::string& contentDir, std::ostream& out) {
    auto setUp = std::chrono::steady_clock::now();
    std::string file = contentDir + "/scenarios/demo.scenario";
    Scenario walkthrough;
    std::vector<std::string> errors;
    if (!readScenarioFile(file, walkthrough, errors)) {
        for (const std::string& e : errors) out << e << "\n";
        return 1;
    }
    // Declared before the session so that it is destroyed after it; the store's folder then
    // outlives the session that uses it.
    TemporaryFolder data("whisker-demo");
    SessionOptions options;
    // An empty path means there is no temporary folder, and the demo then runs with its data in
    // memory.
    options.dataDir = data.path().empty() ? ":memory:" : data.path();
    options.contentDir = contentDir;
    options.settleDownloads = true;
    Session session(options);
    session.fresh();
    WinCounter wins;
    session.setFrameObserver([&wins] { wins.look(); });

    ScenarioRunner runner(session, out);
    runner.setEchoPasses(false);
    // The speed is the walkthrough's play: setting up (its throwaway store is a new database file,
    // synced to the disk) is timed apart.
    double setUpMs = millisecondsSince(setUp);
    auto started = std::chrono::steady_clock::now();
    out << "Whisker Lane demo: " << file << "\n";
    bool allHeld = true;
    for (const ScenarioLine& line : walkthrough.lines) {
        // The width applies to the time text alone, so "12.3 s" is padded by one space. The flush
        // puts the line on screen before its command runs.
        out << "[" << std::setw(7) << seconds(Time::realtimeSinceStartup()) << "] " << line.text << "\n" << std::flush;
        // runLine stands left of the && so that it still runs after an earlier line has failed;
        // swapped round, the first failure would skip the rest of the walkthrough.
        allHeld = runner.runLine(line) && allHeld;
    }
    // Taken before the summary is printed, and in seconds: 600 game seconds in 0.5 here print as
    // 1200 times real time. A zero duration prints 0 instead of dividing.
    double wall = millisecondsSince(started) / 1000;
    out << "\nSummary\n"
        << "  quests won          " << wins.wins() << "\n"
        << "  coins               " << StoredSettings::GetInt(SavedKeys::TotalScore) << "\n"
        << "  game time simulated " << seconds(session.gameSecondsSimulated()) << "\n"
        << "  wall time           " << fixed(wall * 1000, 0) << " ms playing, after " << fixed(setUpMs, 0)
        << " ms setting up\n"
        << "  speed               " << fixed(wall > 0 ? session.gameSecondsSimulated() / wall : 0, 0)
        << " times real time\n"
        << "  peak memory         " << fixed(peakMegabytes(), 1) << " MB\n"
        << "  " << runner.passed() << " passed, " << runner.failed() << " failed\n";
    return allHeld ? 0 : 1;
}

}  // namespace wl::app
