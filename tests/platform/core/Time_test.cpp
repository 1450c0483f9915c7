/*
 * Counts the fixed steps a component receives while the world runs in frames of 1/60 s, and
 * compares them with the clock. Fixed steps follow scaled game time, so halving the time scale
 * halves their number, and a scale of 0 stops both.
 */
#include "platform/core/Engine.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

struct FixedCounter : Component {
    WL_COMPONENT(FixedCounter)
    int steps = 0;
    float stepLength = 0;
    void FixedUpdate() override {
        ++steps;
        // Inside FixedUpdate this reads the 0.02 s fixed step, not the 1/60 s frame.
        stepLength = Time::deltaTime();
    }
};

using TimeTest = WorldTest;

TEST_F(TimeTest, OneSecondHoldsFiftyFixedStepsOfTwentyMilliseconds) {
    FixedCounter* c = nullptr;
    build([&] { c = &GameObject::create("o").AddComponent<FixedCounter>(); });
    step(60);
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->stepLength, 0.02f);
}

TEST_F(TimeTest, TimeScaleScalesGameTimeAndFixedSteps) {
    FixedCounter* c = nullptr;
    build([&] { c = &GameObject::create("o").AddComponent<FixedCounter>(); });
    Time::setTimeScale(0.5f);
    step(60);
    EXPECT_NEAR(Time::time(), 0.5, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);
    // 0.5 s of game time divided by 0.02 s gives 25.
    EXPECT_EQ(c->steps, 25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    Time::setTimeScale(0);
    step(60);
    EXPECT_EQ(c->steps, 25);
    EXPECT_NEAR(Time::time(), 0.5, 1e-6);
    Time::setTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
