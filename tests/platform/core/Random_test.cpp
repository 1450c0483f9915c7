/*
 * Checks that random draws repeat for a given seed and stay within their promised ranges. The
 * sequence tests compare whole runs from draws, reseeding directly or through
 * ProcessState::resetAll; the range tests draw many values and check bounds and spread.
 */
#include "platform/core/Random.h"

#include <climits>
#include <set>
#include <vector>

#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// A mixed run of every kind of draw, so that a change in any of them shows.
std::vector<float> draws() {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 100)));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::value());
        Vec3 p = Random::insideUnitSphere();
        // The weights fold three coordinates into one number, so that swapped axes change it too.
        out.push_back(p.x + 10 * p.y + 100 * p.z);
        Vec2 q = Random::insideUnitCircle();
        out.push_back(q.x + 10 * q.y);
    }
    return out;
}

class RandomTest : public WorldTest {
protected:
    void TearDown() override {
        // The launch seed survives resetAll, so without this it would carry over into later tests.
        Random::clearLaunchSeed();
        WorldTest::TearDown();
    }
};

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random::seed(42);
    auto first = draws();
    Random::seed(42);
    EXPECT_EQ(draws(), first);
    Random::seed(43);
    EXPECT_NE(draws(), first);
}

TEST_F(RandomTest, AResetStartsFromTheDefaultSeedOrTheLaunchSeed) {
    auto fromLaunch = draws();
    ProcessState::resetAll();
    EXPECT_EQ(draws(), fromLaunch);

    Random::setLaunchSeed(7);
    // Seeding by hand gives the sequence that each reset below must reproduce from the launch
    // seed.
    Random::seed(7);
    auto seven = draws();
    ProcessState::resetAll();
    EXPECT_EQ(draws(), seven);
    ProcessState::resetAll();
    EXPECT_EQ(draws(), seven);

    Random::clearLaunchSeed();
    ProcessState::resetAll();
    EXPECT_EQ(draws(), fromLaunch);
}

TEST_F(RandomTest, IntegerRangesExcludeTheirMaximumAndReachEveryValue) {
    struct Case {
        int min, maxExclusive;
    };
    for (Case c : {Case{0, 6}, {-3, 2}, {10, 11}}) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            int v = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        // For -3 to 2 the possible values are -3, -2, -1, 0 and 1, so five must turn up; 500 draws
        // make a gap very unlikely.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.maxExclusive - c.min)) << c.min << ".." << c.maxExclusive;
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(Random::Range(5, -2), 5);
    // The width of this range does not fit in an int, so computing it in int would overflow.
    for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, FloatRangesIncludeBothEndsInEitherOrder) {
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        float r = Random::Range(3.0f, -2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, PointsLieInsideTheUnitSphereAndCircleAndSpreadOverThem) {
    Vec3 sphereSum;
    float sphereFarthest = 0;
    for (int i = 0; i < 1000; ++i) {
        Vec3 p = Random::insideUnitSphere();
        ASSERT_LE(p.sqrLength(), 1.0f);
        sphereSum += p;
        sphereFarthest = std::max(sphereFarthest, p.length());
        Vec2 q = Random::insideUnitCircle();
        ASSERT_LE(q.x * q.x + q.y * q.y, 1.0f);
    }
    // Evenly spread points average out near the centre.
    EXPECT_LT((sphereSum / 1000).length(), 0.1f);
    // About 14 percent of the sphere's volume lies beyond radius 0.95, so a thousand even draws
    // should reach it.
    EXPECT_GT(sphereFarthest, 0.95f);
}

}  // namespace
