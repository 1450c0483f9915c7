#pragma once
// A perspective camera as data, placed by its object's transform: a front end draws through it,
// and the game turns screen points (pixels, origin bottom left) into rays and back.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"

namespace wl {

class Camera final : public Component {
    WL_COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth
    template <class V>
    void visit(V& v) {
        FIELD(fieldOfView);
        FIELD(nearClipPlane);
        FIELD(farClipPlane);
        FIELD(depth);
    }

    // The first enabled camera, in creation order, whose object is active and tagged "MainCamera"; else null.
    static Camera* main();
    // Every enabled camera whose object is active, in creation order.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

    // From the near plane through `screenPoint`, with a unit direction.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // The screen point in pixels; z is the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;

private:
    // Half the view's height and width at one metre in front of the camera.
    Vec2 halfExtentAtUnitDistance() const;
};

}  // namespace wl
