#include "platform/media/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Screen.h"

namespace wl {
namespace {

// Keeps the projection finite for a point in the camera's own plane.
constexpr float kNearestDepth = 1e-6f;

}  // namespace

Camera* Camera::main() {
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->enabled() && camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

Vec2 Camera::halfExtentAtUnitDistance() const {
    const float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f);
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return {halfHeight * aspect, halfHeight};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec2 half = halfExtentAtUnitDistance();
    const float ndcX = screenPoint.x / static_cast<float>(Screen::width()) * 2 - 1;
    const float ndcY = screenPoint.y / static_cast<float>(Screen::height()) * 2 - 1;
    const Vec3 towards = transform().rotation() * Vec3{ndcX * half.x, ndcY * half.y, 1};
    return {transform().position() + towards * nearClipPlane, towards.normalized()};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = transform().rotation().inverse() * (world - transform().position());
    const float depthAhead = std::abs(local.z) < kNearestDepth ? std::copysign(kNearestDepth, local.z) : local.z;
    const Vec2 half = halfExtentAtUnitDistance();
    const float ndcX = local.x / (depthAhead * half.x);
    const float ndcY = local.y / (depthAhead * half.y);
    return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

WL_REGISTER_COMPONENT(Camera);

}  // namespace wl
