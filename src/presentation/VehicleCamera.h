#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// The third-person follow camera: trails its target at a fixed pitch, smooths only the heading
// and pulls in when geometry blocks the view; it can also step through fixed viewpoints.
class VehicleCamera : public Component {
    WL_COMPONENT(VehicleCamera)
public:
    Ref<Transform> target;  // followed; follow mode does nothing while empty
    float smooth = 0.3f;    // smoothing time of the heading, seconds
    float distance = 5;     // the farthest the camera stands from the pivot, units
    float height = 1;       // pivot height above the target's origin, units
    float Angle = 20;       // pitch, degrees, positive looking down
    List<Ref<Transform>> cameraSwitchView;  // the fixed viewpoints
    int lineOfSightMask = 0;                // layers that block the view

private:
    float yVelocity = 0;  // heading smoothing state, degrees per second
    int Switch = 0;       // 0 follow mode; k in 1..N the viewpoint cameraSwitchView[k-1]

public:
    template <class V>
    void visit(V& v) {
        FIELD(target); FIELD(smooth); FIELD(distance); FIELD(height); FIELD(Angle); FIELD(cameraSwitchView);
        FIELD(lineOfSightMask);
    }
    template <class M>
    static void methods(M& m) { METHOD(CamSwitch); }

    // After every other per-frame update, so that the camera sees where its target ended up.
    void LateUpdate() override;

    void CamSwitch();

private:
    void showViewpoint(const Transform& view);
    void follow(const Transform& followed);
};

}  // namespace wl
