#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Gets the player into the car and out of it: swaps the on-foot character, camera and controls
// for the car, its follow camera, its guide arrow and its driving controls, and back. Which of
// the two the player is in is read from the active flags of `player` and `MainCam`.
class CarEnterExitSystem : public Component {
    WL_COMPONENT(CarEnterExitSystem)
public:
    Ref<GameObject> Joystick;
    Ref<GameObject> car;
    Ref<GameObject> MainCam;  // the car's follow camera, shown while driving
    Ref<GameObject> playercam;
    Ref<GameObject> player;
    Ref<GameObject> EnterInTheCarBtn;
    Ref<GameObject> ExitFromTheCarBtn;
    List<Ref<GameObject>> otherObjects;  // the arrow's route: entry 0 in quest 7, 1 in quest 9, 2 in quest 3
    Ref<GameObject> CarControlsCanvas;
    List<Ref<GameObject>> GuiElements;
    Ref<GameObject> gameManager;
    Ref<GameObject> arrow;
    int questId = 0;
    Ref<GameObject> Exitposition;

    template <class V>
    void visit(V& v) {
        FIELD(Joystick); FIELD(car); FIELD(MainCam); FIELD(playercam); FIELD(player);
        FIELD(EnterInTheCarBtn); FIELD(ExitFromTheCarBtn); FIELD(otherObjects); FIELD(CarControlsCanvas);
        FIELD(GuiElements); FIELD(gameManager); FIELD(arrow); FIELD(questId); FIELD(Exitposition);
    }
    template <class M>
    static void methods(M& m) { METHOD(EnterCar); METHOD(ExitCar); METHOD(HideGUI); }

    void Start() override;

    void EnterCar();
    void ExitCar();
    void HideGUI();

    bool driving() const;

private:
    Routine showDrivingControlsLater();
    void aimArrowForQuest();
    void putPlayerAtExit();
};

}  // namespace wl
