// The walking cat: catmove sends it off, settrans volumes along its route send it on,
// CatHandTrigger stops its walk when a rat comes, and changeAnimator swaps its controller when a
// path follower's run ends.
#include <memory>
#include <string>
#include <vector>

#include "interactions/CatHandTrigger.h"
#include "interactions/VolumeWorld.h"
#include "interactions/catmove.h"
#include "interactions/changeAnimator.h"
#include "interactions/settrans.h"
#include "platform/media/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/WaypointFollower.h"

using namespace wl;
using wl::test::VolumeWorld;

namespace {

// The cat's route runs 10 units along x to the first stop, then 6 along z to the second. The last
// volume lies 6 units to the other side of the start, so the cat never crosses it by itself.
constexpr Vec3 kCatStart{-5, 0, 0};
constexpr Vec3 kFirstStop{5, 0, 0};
constexpr Vec3 kSecondStop{5, 0, 6};
constexpr Vec3 kPlayerOnlyVolume{-5, 0, -6};

// An empty object that serves as a position to aim at; a caller that needs more adds components to
// what it returns.
GameObject& marker(const std::string& name, Vec3 position) {
    GameObject& object = GameObject::create(name);
    object.transform().setPosition(position);
    return object;
}

// Loads the yard as a scene for each test. The cat, its agent and the volumes all come from
// buildYard, and the tests follow the walk by reading the agent's destination.
class WalkingCatTest : public VolumeWorld {
protected:
    // A yard with a navigation mesh: the cat, its first stop with a volume that sends it on to the
    // second, and a volume away from its route that would send it back.
    static void buildYard() {
        // One unit thick and centred at -0.5, so its top lies at y = 0, the height of the stops.
        // It reaches 15 units each way, well past the route.
        GameObject& ground = marker("ground", {0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {30, 1, 30};

        GameObject& cat = GameObject::create("cat");
        // Differs from the "Player" tag that the kitten carries in the second test, where the
        // volume must not react.
        cat.setTag("p");
        cat.transform().setPosition(kCatStart);
        cat.AddComponent<CharacterController>().height = 1;
        auto& agent = cat.AddComponent<NavMeshAgent>();
        // At 4 units per second the first leg takes 2.5 seconds and the second 1.5; the waits in
        // the test are set from this.
        agent.speed = 4;
        auto& walking = cat.AddComponent<catmove>();
        walking.nav = &agent;
        walking.pos1l = &marker("pos1l", kFirstStop);

        GameObject& onward = volume("onward", "Untagged", kFirstStop);
        onward.AddComponent<settrans>().otherobj = &marker("second stop", kSecondStop).transform();
        GameObject& back = volume("back", "Untagged", kPlayerOnlyVolume);
        back.AddComponent<settrans>().otherobj = &marker("start", kCatStart).transform();
    }

    void SetUp() override {
        VolumeWorld::SetUp();
        SceneManager::registerScene("Yard", buildYard);
        // Stops the set-up if the scene didn't load, before the agent is looked up.
        ASSERT_TRUE(SceneManager::loadNow("Yard"));
        // buildYard is static and can't fill in the fixture's members, so the agent has to be
        // found in the loaded scene.
        agent = FindObjectOfType<NavMeshAgent>();
    }
    void TearDown() override {
        // Undoes SetUp's registration, so that the next test can register the same name afresh.
        SceneManager::unregisterScene("Yard");
        VolumeWorld::TearDown();
    }

    NavMeshAgent* agent = nullptr;
};

TEST_F(WalkingCatTest, TheCatSetsOffForItsFirstStopAndEachVolumeOnTheWaySendsItOn) {
    step();
    // An assertion that ends the test, because the next line dereferences the instance.
    ASSERT_TRUE(catmove::instance);
    EXPECT_EQ(&catmove::instance->gameObject(), &agent->gameObject());
    EXPECT_EQ(agent->destination(), kFirstStop);
    runFor(2.6f);  // 10 units at 4 per second
    EXPECT_EQ(agent->destination(), kSecondStop);
    // The second leg of 6 units needs 1.5 seconds, so 2 leaves time to arrive and settle.
    runFor(2);
    EXPECT_TRUE(approximately(agent->transform().position(), kSecondStop, 0.2f));
    EXPECT_TRUE(errorLines().empty());
}

// If the volume did react to the kitten, the destination would become the cat's start. The cat is
// still on its first leg during the short visit, so nothing else changes the destination
// meanwhile.
TEST_F(WalkingCatTest, OnlyTheCatIsSentOnByARouteVolume) {
    CharacterController* player = nullptr;
    wl::test::EntryLog* entries = nullptr;
    build([&] {
        player = &walker("kitten", "Player", {-8, 0, -6});
        // Records who went in; without it, an unchanged destination could simply mean that the
        // kitten missed the volume.
        entries = &GameObject::Find("back")->AddComponent<wl::test::EntryLog>();
    });
    step();
    visit(*player, kPlayerOnlyVolume);
    EXPECT_EQ(entries->entered, (std::vector<std::string>{"kitten"}));
    EXPECT_EQ(agent->destination(), kFirstStop);
}

// A rat coming to the cat's hand; the cat was walking and running.
class CatHandTriggerTest : public VolumeWorld {
protected:
    void SetUp() override {
        VolumeWorld::SetUp();
        build([&] {
            catAnimator = &GameObject::create("cat").AddComponent<Animator>();
            volume("hand").AddComponent<CatHandTrigger>().catAnim = catAnimator;
        });
        // Both flags are raised before any walker moves, so a flag found false later was cleared
        // by the trigger.
        catAnimator->SetBool("walk", true);
        catAnimator->SetBool("run", true);
    }
    Animator* catAnimator = nullptr;
};

TEST_F(CatHandTriggerTest, ARatStopsTheCatsWalkingAndRunning) {
    CharacterController* rat = nullptr;
    build([&] { rat = &walker("rat", "Rat"); });
    walkIn(*rat);
    EXPECT_FALSE(catAnimator->GetBool("walk"));
    EXPECT_FALSE(catAnimator->GetBool("run"));
}

// The lower-case "rat" among the tags shows that the match is case-sensitive.
TEST_F(CatHandTriggerTest, NothingButARatStopsTheCat) {
    std::vector<CharacterController*> others;
    build([&] {
        float z = 0;
        // Each walker stands 3 units further along z than the last, at 3, 6, 9 and 12, so they
        // don't collide while waiting, and visit() returns each to its place before the next one
        // moves.
        for (const char* tag : {"Player", "p", "rat", "Enemy"}) others.push_back(&walker(tag, tag, {-6, 0, z += 3}));
    });
    for (CharacterController* other : others) visit(*other);
    EXPECT_TRUE(catAnimator->GetBool("walk"));
    EXPECT_TRUE(catAnimator->GetBool("run"));
}

// The name is the only thing that tells one controller from another in these tests.
std::shared_ptr<const AnimatorController> controllerNamed(const std::string& name) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    return controller;
}

class changeAnimatorTest : public VolumeWorld {
protected:
    // A walker on a 4-unit path of two points at 4 units per second.
    void buildWalker(bool withFollower) {
        build([&] {
            GameObject& cat = GameObject::create("cat");
            // Without the follower the cat has no run to end, which is the case that
            // changeAnimator reports as an error.
            if (withFollower) {
                follower = &cat.AddComponent<WaypointFollower>();
                follower->speed = 4;
                // The cat starts at the origin, so the path is 2 units along x and 2 along z,
                // walked in 1 second.
                for (Vec3 p : {Vec3{2, 0, 0}, Vec3{2, 0, 2}}) follower->waypoints.push_back(&marker("point", p).transform());
            }
            animator = &cat.AddComponent<Animator>();
            animator->runtimeAnimatorController = controllerNamed("walking");
            cat.AddComponent<changeAnimator>().controller = controllerNamed("sitting");
        });
    }
    std::string controllerName() const { return animator->runtimeAnimatorController->name; }

    WaypointFollower* follower = nullptr;
    Animator* animator = nullptr;
};

// The checks at 0.9 and 1.1 seconds lie on either side of the run's end. The follower's runEnded
// must be false again afterwards, so that one run is answered once.
TEST_F(changeAnimatorTest, TheEndOfTheRunSwapsTheControllerAndClearsTheReport) {
    buildWalker(true);
    runFor(0.9f);
    EXPECT_EQ(controllerName(), "walking");
    runFor(0.2f);
    EXPECT_FALSE(follower->moving());
    EXPECT_EQ(controllerName(), "sitting");
    EXPECT_FALSE(follower->runEnded);
}

TEST_F(changeAnimatorTest, WithoutAFollowerItSaysSoOnceAndKeepsTheController) {
    buildWalker(false);
    // Runs many frames, so a message repeated each frame would show up as more than one line.
    runFor(1);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"changeAnimator on \"cat\": no waypoint follower on the object"}));
    EXPECT_EQ(controllerName(), "walking");
}

}  // namespace
