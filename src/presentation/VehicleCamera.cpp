#include "presentation/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace wl {

WL_REGISTER_COMPONENT(VehicleCamera);

namespace {

constexpr float kViewpointTurnRate = 5;  // share of the remaining turn per second

// Degrees to add to `current` to reach `goal` the shorter way round, in [-180, 180].
float shortestTurn(float current, float goal) {
    float difference = goal - current;
    float r = std::clamp(difference - 360 * std::floor(difference / 360), 0.0f, 360.0f);
    return r > 180 ? r - 360 : r;
}

// A critically damped spring from `current` towards `goal` with no speed limit; `velocity` is
// its state, in units per second. It never passes the goal.
float smoothDamp(float current, float goal, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - goal;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    bool passed = goal - current > 0 ? output > goal : output <= goal;
    if (passed) {
        // At rest on the goal; written as 0, since (output - goal) / dt is 0/0 in a frame of no time.
        output = goal;
        velocity = 0;
    }
    return output;
}

// Normalised linear interpolation, the shorter way round.
Quat nlerp(const Quat& from, Quat to, float t) {
    if (from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w < 0) to = {-to.x, -to.y, -to.z, -to.w};
    return Quat{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                from.w + (to.w - from.w) * t}
        .normalized();
}

}  // namespace

void VehicleCamera::LateUpdate() {
    if (Input::GetKeyDown(KeyCode::C)) CamSwitch();
    if (Switch > 0) {
        showViewpoint(*cameraSwitchView[Switch - 1]);
    } else if (target) {
        follow(*target);
    }
}

void VehicleCamera::CamSwitch() {
    ++Switch;
    if (Switch > cameraSwitchView.Length()) Switch = 0;
}

// The position jumps to the viewpoint; only the turn is eased.
void VehicleCamera::showViewpoint(const Transform& view) {
    transform().setPosition(view.position());
    float t = std::min(1.0f, kViewpointTurnRate * Time::deltaTime());
    transform().setRotation(nlerp(transform().rotation(), view.rotation(), t));
}

// Only the heading is smoothed; the pitch is always `Angle` and the pull-in is not smoothed.
void VehicleCamera::follow(const Transform& followed) {
    float current = transform().eulerAngles().y;
    float goal = current + shortestTurn(current, followed.eulerAngles().y);
    float yaw = smoothDamp(current, goal, yVelocity, smooth, Time::deltaTime());
    transform().setRotation(Quat::euler(Angle, yaw, 0));

    Vec3 back = transform().rotation() * Vec3{0, 0, -1};
    Vec3 pivot = followed.position() + Vec3{0, height, 0};
    RaycastHit hit;
    float reach = Physics::Raycast(pivot, back, hit, distance, lineOfSightMask) ? hit.distance : distance;
    transform().setPosition(pivot + back * reach);
}

}  // namespace wl
