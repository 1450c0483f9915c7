/*
 * Checks a marker that picks the last active object tagged Player found when it starts, then keeps
 * turning towards it as it moves. Objects placed along different axes make the chosen one readable
 * from the marker's forward direction.
 */
#include "presentation/Target.h"

#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class TargetTest : public WorldTest {
protected:
    GameObject& player(const std::string& name, const Vec3& at, bool active = true) {
        GameObject& o = GameObject::create(name);
        o.setTag("Player");
        o.transform().setPosition(at);
        o.SetActive(active);
        return o;
    }
    Vec3 facing() const { return marker->transform().forward(); }
    Target* marker = nullptr;
};

TEST_F(TargetTest, FacesTheLastActivePlayerFoundAtStartAndFollowsItsMoves) {
    GameObject* last = nullptr;
    build([&] {
        player("kitten", {0, 0, 10});
        last = &player("owner", {10, 0, 0});
        // Made last but inactive, so it would win if inactive objects were searched; facing().x
        // would then be near -1.
        player("switched off", {-10, 0, 0}, false);
        marker = &GameObject::create("marker").AddComponent<Target>();
    });
    step();
    EXPECT_NEAR(facing().x, 1.0f, 1e-4f);
    last->transform().setPosition({0, 0, -10});
    step();
    EXPECT_NEAR(facing().z, -1.0f, 1e-4f);
}

TEST_F(TargetTest, ACharacterSwitchedOnLaterIsNotFollowed) {
    GameObject* later = nullptr;
    build([&] {
        later = &player("later", {10, 0, 0}, false);
        marker = &GameObject::create("marker").AddComponent<Target>();
    });
    step();
    later->SetActive(true);
    step(2);
    // An unturned marker faces +z. Following `later` at 10,0,0 would bring z close to 0.
    EXPECT_NEAR(facing().z, 1.0f, 1e-4f) << "never turned";
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
