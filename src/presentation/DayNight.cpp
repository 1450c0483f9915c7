#include "presentation/DayNight.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(DayNight);

// The camera of the character switched on when the level starts; an empty slot is no character.
void DayNight::Update() {
    if (!startFlow) return;
    for (const Ref<GameObject>& cam : Cams)
        if (cam && cam->activeSelf()) MainCam = cam;
    startFlow = false;
}

void DayNight::startDay() {
    Day->SetActive(true);
    Night->SetActive(false);
    switchCameras(true);
}

void DayNight::startNight() {
    Day->SetActive(false);
    Night->SetActive(true);
    switchCameras(false);
}

// Without a chosen camera the view is left as it is rather than switched off.
void DayNight::switchCameras(bool day) {
    if (!MainCam) return;
    MainCam->SetActive(day);
    NightCam->SetActive(!day);
}

}  // namespace wl
