#pragma once
// The camera rig's virtual camera: it trails its follow target at an offset behind it and turns
// to its look-at target, smoothing its position. The game only sets the two targets.
#include "platform/core/Engine.h"

namespace wl {

class VirtualCamera : public Component {
    WL_COMPONENT(VirtualCamera)
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vec3 followOffset{0, 2, -4};  // in the follow target's frame, yaw only
    float damping = 0.2f;         // seconds to close most of the gap; 0 snaps

    template <class V>
    void visit(V& v) {
        FIELD(follow);
        FIELD(lookAt);
        FIELD(followOffset);
        FIELD(damping);
    }

    void LateUpdate() override;
    // Where the rig wants the camera this frame, before smoothing.
    Vec3 desiredPosition() const;
};

}  // namespace wl
