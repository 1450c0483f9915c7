// The car's volumes: the enter volume at the car, the exit zone at the end of a drive and the
// route volumes that re-aim the car's arrow.
#include "interactions/CarEnterTrigger.h"
#include "interactions/CarExitTrigger.h"
#include "interactions/DirectionTrigger.h"
#include "interactions/VolumeWorld.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/arrow.h"

using namespace wl;
using namespace wl::test;

namespace {

class CarVolumesTest : public VolumeWorld {
protected:
    // A car standing east of the volumes, its collider tagged "Car" as the content tags it.
    GameObject& makeCar(Vec3 at = {8, 0, 0}) {
        GameObject& body = GameObject::create("car");
        body.setTag("Car");
        body.transform().setPosition(at);
        body.AddComponent<BoxCollider>().size = {2, 1.4f, 4.2f};
        body.AddComponent<Rigidbody>().useGravity = false;
        return body;
    }
    void moveTo(GameObject& object, Vec3 at) {
        object.transform().setPosition(at);
        step(2);
    }
};

TEST_F(CarVolumesTest, TheEnterButtonStaysWhileThePlayerStandsAtTheCar) {
    GameObject* button = nullptr;
    CharacterController *player = nullptr, *enemy = nullptr;
    GameObject* body = nullptr;
    build([&] {
        button = &prop("enterButton", false);
        volume("carVolume").AddComponent<CarEnterTrigger>().EnterInTheCarBtn = button;
        player = &walker("owner", "Player");
        enemy = &walker("pigeon", "Enemy", {-6, 0, 4});
        body = &makeCar();
    });
    visit(*enemy);
    EXPECT_FALSE(button->activeSelf()) << "only the player is offered the car";
    walkIn(*player, {0, 0, -0.6f});
    EXPECT_TRUE(button->activeSelf());
    visit(*enemy, {0, 0, 0.6f});
    moveTo(*body, {0, 0, 0});
    moveTo(*body, {8, 0, 0});
    EXPECT_TRUE(button->activeSelf()) << "others leaving take nothing away";
    walkOut(*player);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CarVolumesTest, TheExitZoneStopsTheCarDeadAndOffersTheExit) {
    GameObject *button = nullptr, *body = nullptr;
    CharacterController* player = nullptr;
    build([&] {
        button = &prop("exitButton", false);
        volume("bay").AddComponent<CarExitTrigger>().ExitFromTheCarBtn = button;
        player = &walker("owner", "Player");
        body = &makeCar({0, 0, -8});
    });
    visit(*player);
    EXPECT_FALSE(button->activeSelf()) << "the zone waits for the car";

    Rigidbody& rb = *body->GetComponent<Rigidbody>();
    rb.setVelocity({0, 0, 6});
    runFor(2);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(rb.constraints, RigidbodyConstraints::FreezeAll);
    Vec3 stopped = body->transform().position();
    EXPECT_LT(stopped.z, 0) << "it stops as it comes in";
    rb.setVelocity({0, 0, 6});
    runFor(1);
    EXPECT_NEAR((body->transform().position() - stopped).length(), 0, 1e-3f) << "and stays frozen";

    moveTo(*body, {0, 0, -8});
    EXPECT_FALSE(button->activeSelf()) << "the car taken away takes the exit with it";
}

class RouteVolumeTest : public CarVolumesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RouteVolumeTest, ARouteVolumeReAimsTheArrowOnce) {
    GameObject *arrowObject = nullptr, *next = nullptr, *zone = nullptr, *later = nullptr;
    CharacterController *visitor = nullptr, *pigeon = nullptr;
    build([&] {
        arrowObject = &prop("carArrow", true);
        arrowObject->AddComponent<arrow>();
        next = &prop("nextWaypoint", true);
        later = &prop("laterWaypoint", true);
        zone = &volume("route");
        auto& route = zone->AddComponent<DirectionTrigger>();
        route.nextDestination = next;
        route.CarArrow = arrowObject;
        visitor = &walker("visitor", GetParam());
        pigeon = &walker("pigeon", "Enemy", {-6, 0, 4});
    });
    arrow& guide = *arrowObject->GetComponent<arrow>();
    visit(*pigeon);
    EXPECT_EQ(guide.target.get(), nullptr);
    EXPECT_TRUE(zone->activeSelf());

    walkIn(*visitor);
    EXPECT_EQ(guide.target.get(), &next->transform());
    guide.target = &later->transform();
    walkOut(*visitor);
    EXPECT_FALSE(zone->activeSelf());
    walkIn(*visitor);
    EXPECT_EQ(guide.target.get(), &later->transform()) << "a passed route volume is gone";
}

INSTANTIATE_TEST_SUITE_P(Travellers, RouteVolumeTest, ::testing::Values("Car", "Player"));

}  // namespace
