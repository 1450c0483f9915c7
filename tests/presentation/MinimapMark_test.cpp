/*
 * Checks a map icon that takes over its target's x and z each frame while keeping its own height,
 * and that without a target logs one request and does not move.
 */
#include "presentation/MinimapMark.h"

#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

using MinimapMarkTest = WorldTest;

TEST_F(MinimapMarkTest, TheIconFollowsItsTargetAcrossTheMapAtItsOwnHeight) {
    MinimapMark* icon = nullptr;
    GameObject* followed = nullptr;
    build([&] {
        followed = &GameObject::create("cat");
        icon = &GameObject::create("icon").AddComponent<MinimapMark>();
        icon->transform().setPosition({0, 40, 0});
        icon->target = followed;
    });
    // The target's heights of 12, -30 and 40 must all leave the icon at 40. One step per place is
    // enough because the icon jumps there instead of easing.
    const Vec3 places[] = {{3, 0, 4}, {-7, 12, 2}, {5, -30, -9}, {0, 40, 0}};
    for (const Vec3& at : places) {
        followed->transform().setPosition(at);
        step();
        EXPECT_EQ(icon->transform().position(), (Vec3{at.x, 40, at.z}));
    }
    EXPECT_TRUE(logLines().empty());
}

TEST_F(MinimapMarkTest, WithoutATargetItAsksForOneAndStaysPut) {
    MinimapMark* icon = nullptr;
    build([&] {
        icon = &GameObject::create("icon").AddComponent<MinimapMark>();
        icon->transform().setPosition({1, 40, 2});
    });
    // Three frames but a single expected line, so the request must not be repeated every frame.
    step(3);
    EXPECT_EQ(logLines(), std::vector<std::string>{"Please give a target to minimap mark script"});
    EXPECT_EQ(icon->transform().position(), (Vec3{1, 40, 2}));
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
