// The same walkthrough with the same seed and the same device clock gives the same output, log
// and store, also where creatures move by random numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunCommand.h"
#include "ads/CrossPromo.h"
#include "app/TemporaryFolder.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

using namespace wl;
using namespace wl::app;

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    std::string printed, log, store;
};

Outcome play(const std::string& scenario, const std::string& folder) {
    Clock::setNow({2026, 3, 14, 9, 30, 0});
    ::testing::internal::CaptureStdout();
    runScenarios({"--seed", "7", "--data-dir", folder + "/data", "--log", folder + "/log", scenario}, WHISKER_CONTENT_DIR);
    Outcome run{::testing::internal::GetCapturedStdout(), contentsOf(folder + "/log"),
            contentsOf(folder + "/data/settings.sqlite")};
    LogSinks::setConsole(true);
    Clock::resetOffset();
    return run;
}

class Determinism : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Walkthroughs, Determinism, ::testing::Values("garden-mice", "demo"));

TEST_P(Determinism, TwoRunsWithOneSeedAgreeInOutputLogAndStore) {
    // A real network answers in real time, which frames do not follow: the feed is one that
    // fails at once.
    const std::string feed = CrossPromo::feedAddress();
    CrossPromo::useFeedAddress("file:///nonexistent/feed.json");
    const std::string scenario = std::string(WHISKER_CONTENT_DIR) + "/scenarios/" + GetParam() + ".scenario";
    TemporaryFolder first{"whisker-determinism"}, second{"whisker-determinism"};
    const Outcome a = play(scenario, first.path());
    const Outcome b = play(scenario, second.path());
    EXPECT_NE(a.printed.find(", 0 failed"), std::string::npos) << a.printed;
    EXPECT_EQ(a.printed, b.printed);
    EXPECT_FALSE(a.log.empty());
    EXPECT_EQ(a.log, b.log);
    EXPECT_FALSE(a.store.empty());
    EXPECT_TRUE(a.store == b.store) << "the two stores differ";
    CrossPromo::useFeedAddress(feed);
}

}  // namespace
