/*
 * Checks that int sums and differences stop at the type's limits instead of overflowing.
 */
#include "platform/core/Saturating.h"

#include <gtest/gtest.h>

#include <limits>

using namespace wl;

TEST(Saturating, SumsAndDifferencesStopAtTheIntLimits) {
    constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    EXPECT_EQ(saturatingAdd(kMost, 500), kMost);
    EXPECT_EQ(saturatingAdd(kLeast, -1), kLeast);
    EXPECT_EQ(saturatingAdd(kMost, kLeast), -1);
    EXPECT_EQ(saturatingSub(kLeast, 10), kLeast);
    // The exact result is one more than the largest int, so it is clamped.
    EXPECT_EQ(saturatingSub(0, kLeast), kMost);
    EXPECT_EQ(saturatingSub(120, 500), -380);
}
