// Scripted runs of the shipped walkthrough killed at random moments, again and again on one data
// folder, as a phone kills a game. After each kill the store must open, pass SQLite's integrity
// check and hold every value the run had reported stored (its `expect pref` lines that passed,
// which the run writes out as they pass). WHISKER_KILLS and WHISKER_KILL_SEED make a longer or
// another run (`make kills`).
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/StoredSettings.h"

using namespace wl;
using namespace wl::app;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kWalkthrough = std::string(WHISKER_CONTENT_DIR) + "/scenarios/demo.scenario";

unsigned long fromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// `whisker run` of the walkthrough on `dataDir`, its output going to `outputFile`.
class ScriptedRun {
public:
    ScriptedRun(const std::string& dataDir, const std::string& outputFile) {
        std::fflush(nullptr);
        child_ = fork();
        if (child_ != 0) return;
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execl(WHISKER_PROGRAM, "whisker", "run", "--seed", "1", "--data-dir", dataDir.c_str(), kWalkthrough.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }

    void kill() const { ::kill(child_, SIGKILL); }

    // The wait status of the run.
    int wait() const {
        int status = 0;
        waitpid(child_, &status, 0);
        return status;
    }

private:
    pid_t child_ = -1;
};

// The walkthrough's `expect pref KEY VALUE` lines, each with the values its key may hold once it
// passed: its own, or one a later line of the same key expects, when the run stored that next
// value before it could say so.
class StoredReports {
public:
    StoredReports() {
        Scenario scenario;
        std::vector<std::string> errors;
        EXPECT_TRUE(readScenarioFile(kWalkthrough, scenario, errors));
        std::map<std::string, std::vector<std::string>> laterValues;
        for (auto line = scenario.lines.rbegin(); line != scenario.lines.rend(); ++line) {
            const std::vector<std::string>& w = line->words;
            if (w.size() != 4 || w[0] != "expect" || w[1] != "pref") continue;
            std::vector<std::string>& values = laterValues[w[2]];
            values.insert(values.begin(), w[3]);
            byOutputLine_["ok    " + line->where() + "  " + line->text] = {w[2], values};
        }
    }

    struct Report {
        std::string key;
        std::vector<std::string> allowed;
    };

    // The last report of each key among the lines a run wrote out.
    std::map<std::string, std::vector<std::string>> lastReported(const std::vector<std::string>& output) const {
        std::map<std::string, std::vector<std::string>> allowed;
        for (const std::string& line : output)
            if (auto found = byOutputLine_.find(line); found != byOutputLine_.end())
                allowed[found->second.key] = found->second.allowed;
        return allowed;
    }

    std::size_t count() const { return byOutputLine_.size(); }

private:
    std::map<std::string, Report> byOutputLine_;
};

std::string integrityVerdict(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (check != nullptr && sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        else
            verdict = sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// Opens the store as the game's next start would and checks each reported key with the runner's
// own `expect pref`; a key passes when it holds one of its allowed values.
void expectStoreHolds(const std::string& dataDir, const std::map<std::string, std::vector<std::string>>& reported) {
    std::ostringstream out;
    {
        Session session({dataDir, WHISKER_CONTENT_DIR, "", false, std::nullopt});
        for (const LogLine& line : LogSinks::captured())
            EXPECT_FALSE(line.error) << "opening the store after the kill: " << line.text;
        EXPECT_TRUE(session.keepsProgress());
        ScenarioRunner runner(session, out);
        runner.setEchoPasses(false);
        for (const auto& [key, allowed] : reported) {
            bool holds = false;
            for (const std::string& value : allowed) {
                std::vector<std::string> errors;
                holds = holds || runner.run(parseScenario("check", "expect pref " + key + " " + value + "\n", errors));
            }
            EXPECT_TRUE(holds) << key << " holds none of its reported values: " << out.str();
        }
    }
    // Lets go of the store, so that the next run is the one game on the folder.
    StoredSettings::use(nullptr);
}

TEST(Kills, AScriptedRunKilledAtAnyMomentKeepsEveryValueItReportedStored) {
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("WHISKER_KILL_SEED", 1));
    const unsigned long kills = fromEnvironment("WHISKER_KILLS", 20);
    TemporaryFolder folder("whisker-kills");
    const std::string dataDir = folder.path() + "/data";
    const std::string output = folder.path() + "/run.out";
    std::filesystem::create_directory(dataDir);
    const StoredReports reports;
    ASSERT_GT(reports.count(), 3u) << "the walkthrough should report what it stores";

    // One whole run shows the walkthrough passes and how long it takes here.
    const Clock::time_point start = Clock::now();
    const int status = ScriptedRun(dataDir, output).wait();
    const auto whole = Clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the walkthrough fails unkilled";

    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
    unsigned long killedWithReports = 0;
    for (unsigned long i = 0; i < kills && !testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("kill " + std::to_string(i) + " of seed " + std::to_string(seed));
        const ScriptedRun run(dataDir, output);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        run.kill();
        run.wait();
        const auto reported = reports.lastReported(linesOf(output));
        if (!reported.empty()) ++killedWithReports;
        const std::string store = settingsFileIn(dataDir);
        if (std::filesystem::exists(store)) {
            EXPECT_EQ(integrityVerdict(store), "ok");
        }
        expectStoreHolds(dataDir, reported);
    }
    std::cout << kills << " kills, " << killedWithReports << " after the run had reported stored values\n";
}

}  // namespace
