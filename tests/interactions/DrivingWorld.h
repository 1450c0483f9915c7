#pragma once
// The car in a running level: the level scene of LevelWorld with the enter and exit system, the
// car's follow camera beside the player's camera, the enter and exit buttons, the car's guide
// arrow and its route, and the player walking through the engine's physics.
#include "interactions/CarEnterExitSystem.h"
#include "interactions/LevelVolumeWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "presentation/VehicleCamera.h"

namespace wl::test {

class DrivingWorld : public LevelVolumeWorld {
protected:
    static constexpr Vec3 kCarPark{20, 0, 0};

    void SetUp() override {
        LevelVolumeWorld::SetUp();
        for (int id : {5, 7}) quests[static_cast<std::size_t>(id)] = quest("Drive", {{"Pass", 3}});
        drive([] {});
    }

    // The driving set plus `more`, placed in the level scene.
    void drive(std::function<void()> more) {
        place([this, more] {
            car->setTag("Car");
            car->transform().setPosition(kCarPark);
            car->AddComponent<BoxCollider>().size = {2, 1.4f, 4.2f};
            driveCam = &prop("driveCam", false);
            driveCam->AddComponent<VehicleCamera>();
            playerCam = &prop("playerCam", true);
            enterButton = &prop("enterButton", false);
            exitButton = &prop("exitButton", false);
            gui = {&prop("runButton", true), &prop("walkButton", true)};
            carArrow = &prop("carArrow", false);
            carArrow->AddComponent<wl::arrow>();
            exitPosition = &prop("exitPosition", true);
            exitPosition->transform().setPosition({3, 0, 8});
            route = {&prop("route0", true), &prop("route1", true), &prop("route2", true)};

            system = &GameObject::create("carSystem").AddComponent<CarEnterExitSystem>();
            system->Joystick = joyStick;
            system->car = car;
            system->MainCam = driveCam;
            system->playercam = playerCam;
            system->player = &cat->gameObject();
            system->EnterInTheCarBtn = enterButton;
            system->ExitFromTheCarBtn = exitButton;
            system->otherObjects = List<Ref<GameObject>>(route.begin(), route.end());
            system->CarControlsCanvas = carControls;
            system->GuiElements = List<Ref<GameObject>>(gui.begin(), gui.end());
            system->arrow = carArrow;
            system->Exitposition = exitPosition;
            more();
        });
    }

    bool drivingControlsShown() const { return carControls->GetComponent<Canvas>()->enabled(); }
    wl::arrow& carGuide() { return *carArrow->GetComponent<wl::arrow>(); }
    int passesLeft() { return controller().Amount[0]; }

    Ref<CarEnterExitSystem> system;
    Ref<GameObject> driveCam, playerCam, enterButton, exitButton, carArrow, exitPosition;
    std::vector<Ref<GameObject>> gui, route;
};

}  // namespace wl::test
