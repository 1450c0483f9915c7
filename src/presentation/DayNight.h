#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Switches the scene between its day and night set-ups, and the view between the active
// character's camera (chosen on the first frame) and the night camera.
class DayNight : public Component {
    WL_COMPONENT(DayNight)
public:
    Ref<GameObject> Day;
    Ref<GameObject> Night;
    List<Ref<GameObject>> Cams = List<Ref<GameObject>>(3);  // each character's main camera
    Ref<GameObject> MainCam;
    Ref<GameObject> NightCam;

private:
    bool startFlow = true;

public:
    template <class V>
    void visit(V& v) { FIELD(Day); FIELD(Night); FIELD(Cams); FIELD(MainCam); FIELD(NightCam); }
    template <class M>
    static void methods(M& m) { METHOD(startDay); METHOD(startNight); }

    void Update() override;

    void startDay();
    void startNight();

private:
    void switchCameras(bool day);
};

}  // namespace wl
