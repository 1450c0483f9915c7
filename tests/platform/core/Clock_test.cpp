/*
 * Checks a clock that can be pinned to a moment, moved by seconds, or left to follow the machine's
 * local time with an offset. Frames do not move a pinned clock, and a process reset does not
 * disturb it. Tests that change it must therefore undo the change themselves.
 */
#include "platform/core/Clock.h"

#include <ctime>

#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class ClockTest : public WorldTest {
protected:
    void TearDown() override {
        // The setting outlives a process reset, so without this call it would leak into the next
        // test.
        Clock::resetOffset();
        WorldTest::TearDown();
    }
    static DateTime machineNow() {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The C library counts years from 1900 and months from 0.
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    }
};

TEST_F(ClockTest, APinnedClockMovesOnlyByAdvance) {
    const DateTime pinned{2026, 12, 23, 10, 45, 0};
    Clock::setNow(pinned);
    EXPECT_EQ(Clock::now(), pinned);
    step(120);
    EXPECT_EQ(Clock::now(), pinned);
    Clock::advance(3600);
    EXPECT_EQ(Clock::now().toText(), "12/23/2026 11:45:00");
    // Two halves add up to one full second, so the fraction is kept between calls and not cut off
    // each time.
    Clock::advance(0.5);
    Clock::advance(0.5);
    EXPECT_EQ(Clock::now().toText(), "12/23/2026 11:45:01");
    Clock::advance(-86400);
    EXPECT_EQ(Clock::now().toText(), "12/22/2026 11:45:01");
    Clock::setNow(pinned);
    EXPECT_EQ(Clock::now(), pinned);
}

TEST_F(ClockTest, TheDeviceClockSurvivesAProcessReset) {
    Clock::setNow({2026, 12, 31, 23, 0, 0});
    Clock::advance(7200);
    ProcessState::resetAll();
    EXPECT_EQ(Clock::now().toText(), "01/01/2027 01:00:00");
}

TEST_F(ClockTest, UnpinnedItIsTheMachinesLocalTimePlusTheOffset) {
    // The two readings are taken one after the other and a second may turn between them, so a
    // difference of up to 2 s is accepted.
    EXPECT_LE(std::abs(Clock::now().secondsSince(machineNow())), 2);
    Clock::advance(86400);
    EXPECT_LE(std::abs(Clock::now().secondsSince(machineNow().addSeconds(86400))), 2);
    Clock::setNow({2000, 1, 1, 0, 0, 0});
    Clock::resetOffset();
    EXPECT_LE(std::abs(Clock::now().secondsSince(machineNow())), 2);
}

}  // namespace
