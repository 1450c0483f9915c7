/*
 * Checks a pointer that eases between two local positions and switches the end it heads for every
 * half second. place() builds it under a parent at x 10, so local and world positions differ, and
 * the tests then advance single frames, a stretch of time or frames of a chosen length.
 */
#include "presentation/Pointer.h"

#include "support/WorldTest.h"

using namespace wl;
using wl::test::kFrame;
using wl::test::WorldTest;

namespace {

class PointerTest : public WorldTest {
protected:
    void place(const Vec3& init, const Vec3& final, const Vec3& start) {
        build([&] {
            GameObject& parent = GameObject::create("sign");
            parent.transform().setPosition({10, 0, 0});
            pointer = &GameObject::create("pointer", &parent).AddComponent<Pointer>();
            pointer->initPosition = init;
            pointer->finalPosition = final;
            pointer->transform().setLocalPosition(start);
        });
    }
    float height() const { return pointer->transform().localPosition().y; }
    Pointer* pointer = nullptr;
};

TEST_F(PointerTest, ItEasesTowardsTheFinalEndThenAlternatesEveryHalfSecond) {
    place({0, 0, 0}, {0, 1, 0}, {0, 0, 0});
    step();
    EXPECT_NEAR(height(), kFrame, 1e-5f) << "a frame covers its own length of the remaining way";
    // Within each half second (counted from the start) the pointer moves one way only.
    const struct {
        float from, to;
        bool rising;
    } halves[] = {{0.1f, 0.45f, true}, {0.6f, 0.95f, false}, {1.1f, 1.45f, true}, {1.6f, 1.95f, false}};
    for (const auto& half : halves) {
        SCOPED_TRACE(half.from);
        while (Time::time() < half.from) step();
        float last = height();
        while (Time::time() < half.to) {
            step();
            EXPECT_EQ(height() > last, half.rising) << "at " << Time::time();
            last = height();
        }
    }
    EXPECT_NEAR(pointer->transform().position().x, 10.0f, 1e-5f) << "the motion is local";
}

TEST_F(PointerTest, WithEqualEndsItStaysStill) {
    place({0, 2, 0}, {0, 2, 0}, {0, 2, 0});
    runFor(2);
    EXPECT_EQ(pointer->transform().localPosition(), (Vec3{0, 2, 0}));
}

TEST_F(PointerTest, AFrameOfASecondOrMoreLandsOnTheGoal) {
    // The start differs from the goal on all three axes, so each of them has to arrive.
    place({0, 0, 0}, {0, 3, 1}, {5, 5, 5});
    // The share of the way covered is the frame length limited to one whole, so a frame of 2.5
    // seconds does not overshoot either.
    Engine::frame(1.0f);
    EXPECT_EQ(pointer->transform().localPosition(), (Vec3{0, 3, 1}));
    Engine::frame(2.5f);
    Engine::frame(2.5f);
    EXPECT_EQ(pointer->transform().localPosition(), (Vec3{0, 0, 0})) << "the goal changed to the first end";
}

}  // namespace
