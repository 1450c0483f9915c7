/*
 * Places an arrow at (1, 2, 3), moves or destroys its target, steps the world and reads back the
 * arrow's direction. The fixture sets no target, so a test calls setTarget when it wants the arrow
 * aimed.
 */
#include "presentation/arrow.h"

#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class ArrowTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        build([&] {
            guide = &GameObject::create("arrow").AddComponent<arrow>();
            guide->transform().setPosition({1, 2, 3});
            destination = &GameObject::create("destination").transform();
        });
    }
    Vec3 pointing() const { return guide->transform().forward(); }
    arrow* guide = nullptr;
    Transform* destination = nullptr;
};

TEST_F(ArrowTest, PointsAtItsTargetEveryFrameWithTheWorldsUpAsUp) {
    struct Case {
        Vec3 at;
    };
    // Seen from the arrow: straight ahead, to the left, up along (0.6, 0.8, 0), and down behind.
    // None lies exactly above or below it, where the world's up cannot fix the roll.
    const Case cases[] = {{{1, 2, 13}}, {{-9, 2, 3}}, {{4, 6, 3}}, {{1, -5, 0}}};
    guide->setTarget(destination);
    for (const Case& c : cases) {
        destination->setPosition(c.at);
        step();
        const Vec3 expected = (c.at - Vec3{1, 2, 3}).normalized();
        EXPECT_NEAR(pointing().x, expected.x, 1e-4f);
        EXPECT_NEAR(pointing().y, expected.y, 1e-4f);
        EXPECT_NEAR(pointing().z, expected.z, 1e-4f);
        EXPECT_NEAR(guide->transform().right().y, 0.0f, 1e-4f) << "no roll";
    }
}

TEST_F(ArrowTest, WithoutATargetItKeepsItsRotation) {
    guide->transform().setEulerAngles({0, 30, 0});
    const Quat unaimed = guide->transform().rotation();
    step();
    EXPECT_EQ(guide->transform().rotation(), unaimed);

    guide->setTarget(destination);
    // From (1, 2, 3) this lies along +X, heading 90, so the aimed rotation differs from the 30 it
    // started with.
    destination->setPosition({5, 2, 3});
    step();
    const Quat aimed = guide->transform().rotation();
    EXPECT_NE(aimed, unaimed);
    Destroy(destination->gameObject());
    step(2);
    EXPECT_FALSE(guide->target) << "a destroyed target reads as empty";
    EXPECT_EQ(guide->transform().rotation(), aimed);
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
