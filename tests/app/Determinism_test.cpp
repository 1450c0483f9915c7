// The same walkthrough with the same seed and the same device clock gives the same output, log
// and store, also where creatures move by random numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

#include "app/RunCommand.h"
#include "ads/CrossPromo.h"
#include "platform/core/TemporaryFolder.h"
#include "creatures/WeakPatrollingAI.h"
#include "platform/media/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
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

// Where the wandering creatures are, twice a second of play, while a run is traced: the
// heading of each walk they start is a random number.
class WanderTrace final : public EngineModule {
public:
    WanderTrace() { Engine::addModule(*this); }
    void start() {
        tracing_ = true;
        trace_.str("");
        walks_ = 0;
    }
    std::string stop() {
        tracing_ = false;
        return trace_.str();
    }
    // Samples in which a creature was walking and had moved since the sample before.
    int walks() const { return walks_; }

    void endFrame() override {
        if (!tracing_ || Time::frameCount() % 30 != 0) return;
        for (WeakPatrollingAI* wanderer : FindObjectsOfType<WeakPatrollingAI>()) {
            const Vec3 at = wanderer->transform().position();
            trace_ << std::setprecision(9) << Time::frameCount() << ' ' << wanderer->name() << ' ' << at.x << ' '
                   << at.z << (wanderer->walking() ? " walking" : "") << '\n';
            auto [last, first] = lastSeen_.try_emplace(wanderer, at);
            if (!first && wanderer->walking() && (last->second - at).sqrLength() > 0) ++walks_;
            last->second = at;
        }
    }
    void sceneLoaded() override { lastSeen_.clear(); }
    void reset() override { lastSeen_.clear(); }

private:
    bool tracing_ = false;
    std::ostringstream trace_;
    std::map<const WeakPatrollingAI*, Vec3> lastSeen_;
    int walks_ = 0;
};

WanderTrace wanderTrace;

struct Outcome {
    std::string printed, log, store, wandering;
    int walks = 0;
};

Outcome play(const std::string& scenario, const std::string& folder) {
    Clock::setNow({2026, 3, 14, 9, 30, 0});
    ::testing::internal::CaptureStdout();
    wanderTrace.start();
    // Where the mice wander depends on the seed, and with some seeds the last one ends behind the
    // fence where no pounce reaches it; this seed is one the garden walkthrough wins with.
    runScenarios({"--seed", "3", "--data-dir", folder + "/data", "--log", folder + "/log", scenario}, WHISKER_CONTENT_DIR);
    const std::string wandering = wanderTrace.stop();
    Outcome run{::testing::internal::GetCapturedStdout(), contentsOf(folder + "/log"),
                contentsOf(folder + "/data/settings.sqlite"), wandering, wanderTrace.walks()};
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
    EXPECT_GT(a.walks, 0) << "no creature wandered:\n" << a.wandering;
    EXPECT_EQ(a.wandering, b.wandering);
    CrossPromo::useFeedAddress(feed);
}

}  // namespace
