/*
 * Converts between screen pixels and world space, and keeps the list of enabled cameras that main
 * and allCameras read. OnEnable and OnDisable maintain that list in sequence order. Both
 * conversions share halfExtentAtUnitDistance, which keeps them consistent with each other.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/internal/EngineState.h"
#include "platform/ui/Screen.h"

namespace wl {
namespace {

// Keeps the projection finite for a point in the camera's own plane.
constexpr float kNearestDepth = 1e-6f;

// The engine keeps its live cameras, so finding the main one costs a look at a few entries, not
// a scan of the scene. Weak references: a process reset ends objects without OnDisable.
struct LiveCamera {
    // The sort key, copied here so that ordering never has to reach through a reference that may
    // have ended.
    std::uint64_t sequence;
    Ref<Camera> camera;
};

std::vector<LiveCamera>& liveCameras() {
    static std::vector<LiveCamera> cameras;
    return cameras;
}

void forgetEnded() {
    std::erase_if(liveCameras(), [](const LiveCamera& c) { return !c.camera; });
}

}  // namespace

void Camera::OnEnable() {
    forgetEnded();
    auto& cameras = liveCameras();
    const std::uint64_t sequence = EngineAccess::sequence(*this);
    // The binary search relies on the list staying sorted. A camera enabled again returns to its
    // old place: 5 goes between 3 and 9.
    auto at = std::lower_bound(cameras.begin(), cameras.end(), sequence,
                               [](const LiveCamera& c, std::uint64_t s) { return c.sequence < s; });
    cameras.insert(at, {sequence, Ref<Camera>(*this)});
}

void Camera::OnDisable() {
    std::erase_if(liveCameras(), [this](const LiveCamera& c) { return !c.camera || c.camera.get() == this; });
}

Camera* Camera::main() {
    for (const LiveCamera& live : liveCameras())
        if (Camera* camera = live.camera.get(); camera && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (const LiveCamera& live : liveCameras())
        if (Camera* camera = live.camera.get()) cameras.push_back(camera);
    return cameras;
}


Vec2 Camera::halfExtentAtUnitDistance() const {
    // At 60 degrees the half height is tan(30°), about 0.577; on a 1920 by 1080 screen the half
    // width is then about 1.026.
    const float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f);
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return {halfHeight * aspect, halfHeight};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec2 half = halfExtentAtUnitDistance();
    // Maps 0 to -1, the middle to 0 and the full width to 1.
    const float ndcX = screenPoint.x / static_cast<float>(Screen::width()) * 2 - 1;
    const float ndcY = screenPoint.y / static_cast<float>(Screen::height()) * 2 - 1;
    const Vec3 towards = transform().rotation() * Vec3{ndcX * half.x, ndcY * half.y, 1};
    // towards has a depth of exactly 1 before normalising, so scaling it by nearClipPlane lands on
    // the near plane; the unit vector would fall short off-centre.
    return {transform().position() + towards * nearClipPlane, towards.normalized()};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = transform().rotation().inverse() * (world - transform().position());
    // copysign keeps the side of the plane the point was on. The returned z is the unadjusted
    // depth.
    const float depthAhead = std::abs(local.z) < kNearestDepth ? std::copysign(kNearestDepth, local.z) : local.z;
    const Vec2 half = halfExtentAtUnitDistance();
    const float ndcX = local.x / (depthAhead * half.x);
    const float ndcY = local.y / (depthAhead * half.y);
    return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

WL_REGISTER_COMPONENT(Camera);

}  // namespace wl
