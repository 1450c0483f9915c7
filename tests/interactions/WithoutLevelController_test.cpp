// Volumes whose first step on the player's entry goes to the level controller. Without one in
// the scene that step stops at once: one error line, and nothing the volume does itself changes.
#include <functional>
#include <string>
#include <vector>

#include "interactions/ToyBaby.h"
#include "interactions/VolumeWorld.h"
#include "interactions/level13trigger.h"
#include "interactions/lvl5scrpt.h"
#include "platform/media/Animator.h"
#include "platform/physics/Rigidbody.h"

using namespace wl;
using wl::test::VolumeWorld;

namespace {

// Ties a component's name to a function that sets it up. The name is used twice: as the start of
// the expected error line and as the test's suffix.
struct StopCase {
    const char* component;
    // Builds the component on `zone` and returns whether everything it touches is as it was.
    std::function<std::function<bool()>(GameObject& zone)> attach;
};

// The returned check outlives this function. Its captures are references to objects in the world,
// not to locals, so it remains valid while those objects exist.
std::function<bool()> cutsceneStart(GameObject& zone) {
    auto& trigger = zone.AddComponent<level13trigger>();
    GameObject& player = GameObject::create("player");
    GameObject& dummy = GameObject::create("dummyplayer");
    GameObject& camera = GameObject::create("cutscenecam");
    dummy.SetActive(false);
    camera.SetActive(false);
    trigger.player = &player;
    trigger.dummyplayer = &dummy;
    trigger.cutscenecam = &camera;
    return [&] { return player.activeSelf() && !dummy.activeSelf() && !camera.activeSelf() && zone.activeSelf(); };
}

std::function<bool()> handOver(GameObject& zone) {
    auto& toy = zone.AddComponent<ToyBaby>();
    GameObject& girl = GameObject::create("girl");
    Animator& animator = girl.AddComponent<Animator>();
    GameObject& inHand = GameObject::create("toyInGirlHand", &girl);
    toy.animGirl = &animator;
    toy.toyInGirlHand = &inHand;
    // Shorter than the 1 second the test waits, so a hand-over wrongly scheduled after the error
    // would be caught.
    toy.delay = 0.5f;
    return [&] { return animator.currentState().empty() && inHand.activeSelf() && zone.activeSelf(); };
}

// The kicked prop carries its own volume and rigid body.
std::function<bool()> kickedProp(GameObject& zone) {
    zone.AddComponent<lvl5scrpt>();
    Rigidbody& body = zone.AddComponent<Rigidbody>();
    // Otherwise the prop would fall by itself, and the check on its velocity and position would
    // fail without any kick.
    body.useGravity = false;
    return [&] { return body.velocity() == Vec3{} && zone.transform().position() == Vec3{}; };
}

// Puts one component on a volume at the origin, with a player and an enemy waiting outside, and
// keeps the check that attach returned for use after the walk.
class StopsAtControllerTest : public VolumeWorld, public ::testing::WithParamInterface<StopCase> {
protected:
    void SetUp() override {
        VolumeWorld::SetUp();
        build([&] {
            GameObject& zone = volume("zone");
            unchanged = GetParam().attach(zone);
            player = &walker("kitten", "Player");
            enemy = &walker("dog", "Enemy", {-6, 0, 3});
        });
    }

    std::function<bool()> unchanged;
    CharacterController* player = nullptr;
    CharacterController* enemy = nullptr;
};

TEST_P(StopsAtControllerTest, ThePlayerEnteringIsOneErrorLineAndChangesNothing) {
    // The enemy goes first and must cause no error line, which shows that the controller is asked
    // for only when the player enters.
    visit(*enemy);
    EXPECT_TRUE(errorLines().empty());
    walkIn(*player);
    // Leaves time for delayed work before the check; the exact match below also rules out a second
    // error line.
    runFor(1);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{std::string(GetParam().component) +
                                                      " on \"zone\": OnTriggerEnter: empty reference to QuestManager"}));
    EXPECT_TRUE(unchanged());
}

// GoogleTest needs a distinct name without punctuation for each case, which the component names
// provide.
INSTANTIATE_TEST_SUITE_P(Volumes, StopsAtControllerTest,
                         ::testing::Values(StopCase{"level13trigger", cutsceneStart}, StopCase{"ToyBaby", handOver},
                                           StopCase{"lvl5scrpt", kickedProp}),
                         [](const auto& info) { return std::string(info.param.component); });

}  // namespace
