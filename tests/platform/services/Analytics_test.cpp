/*
 * Checks that logged analytics events are kept in call order with their parameters, that an event
 * logged without any compares equal to one with an empty set, and that a process reset clears the
 * record.
 */
#include "platform/services/Analytics.h"
#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

using AnalyticsTest = WorldTest;

TEST_F(AnalyticsTest, EventsAreKeptInOrderWithTheirParametersUntilAReset) {
    Analytics::logEvent("Game Play");
    Analytics::logEvent("Action Button Pressed", {{"buttonName", "Play"}});
    EXPECT_EQ(Analytics::events(), (std::vector<AnalyticsEvent>{
                                       {"Game Play", {}},
                                       {"Action Button Pressed", {{"buttonName", "Play"}}},
                                   }));
    ProcessState::resetAll();
    EXPECT_TRUE(Analytics::events().empty());
}

}  // namespace
