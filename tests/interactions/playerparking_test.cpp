// The car turns into a robot: the body holds still under a particle burst for 1.5 seconds.
#include "interactions/playerparking.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldTest.h"

using namespace wl;
using namespace wl::test;

namespace {

using playerparkingTest = WorldTest;

TEST_F(playerparkingTest, TheCarGivesWayToTheRobotAfterTheBurst) {
    playerparking* parking = nullptr;
    Rigidbody* body = nullptr;
    GameObject *car = nullptr, *robo = nullptr, *spot = nullptr;
    build([&] {
        GameObject& templates = GameObject::create("templates");
        // The template burst sits under an inactive parent, so the tag search below finds just the
        // copy that switchrobo makes.
        templates.SetActive(false);
        GameObject& burst = GameObject::create("burst", &templates);
        burst.setTag("Burst");
        GameObject& vehicle = GameObject::create("vehicle");
        vehicle.AddComponent<BoxCollider>();
        body = &vehicle.AddComponent<Rigidbody>();
        // Without this the vehicle would be free to fall, as nothing holds it up.
        body->useGravity = false;
        car = &GameObject::create("car", &vehicle);
        robo = &GameObject::create("robo", &vehicle);
        robo->SetActive(false);
        spot = &GameObject::create("spot");
        spot->transform().setPosition({1, 2, 3});
        parking = &vehicle.AddComponent<playerparking>();
        parking->car = car;
        parking->robo = robo;
        parking->target = spot;
        parking->particlers = &burst;
    });
    parking->switchrobo();
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    auto bursts = GameObject::FindGameObjectsWithTag("Burst");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->transform().position(), (Vec3{1, 2, 3}));
    // 1.45 and then 1.55 seconds bracket the 1.5-second wait.
    runFor(1.45f);
    EXPECT_TRUE(car->activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(robo->activeSelf());
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
}

}  // namespace
