#include "app/Steering.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/kits/OnScreenControls.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/kits/ThirdPersonInputState.h"

namespace wl::app {
namespace {

constexpr float kArrival = 0.5f;
constexpr float kInside = 0.1f;  // how far into a volume the walk goes, so its overlap surely registers
constexpr int kStuckFrames = 10;
constexpr int kReplanFrames = 30;  // the character drifts; a fresh path now and then keeps it honest

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

Vec3 closestOnBox(const BoxCollider& box, Vec3 world) {
    const Transform& t = box.transform();
    Vec3 local = t.InverseTransformPoint(world) - box.center;
    Vec3 half = box.size * 0.5f;
    Vec3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                 std::clamp(local.z, -half.z, half.z)};
    return t.TransformPoint(clamped + box.center);
}

Vec3 closestOnSphere(const SphereCollider& sphere, Vec3 world) {
    const Transform& t = sphere.transform();
    Vec3 centre = t.TransformPoint(sphere.center);
    Vec3 scale = t.lossyScale();
    float radius = sphere.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    Vec3 out = world - centre;
    if (out.length() <= radius) return world;
    return centre + out.normalized() * radius;
}

// How far `point` is from the trigger volume on `target` (0 inside it), on the ground plane; empty
// when `target` is no volume.
std::optional<float> distanceToVolume(const GameObject& target, Vec3 point) {
    const Collider* collider = target.GetComponent<Collider>();
    if (!collider || !collider->isTrigger) return std::nullopt;
    if (auto* sphere = dynamic_cast<const SphereCollider*>(collider))
        return flat(point - closestOnSphere(*sphere, point)).length();
    return distanceToTarget(target, point);
}

}  // namespace

GameObject* activeCharacter() {
    for (OnScreenControls* controls : FindObjectsOfType<OnScreenControls>())
        if (controls->isActiveAndEnabled() && controls->output) return &controls->output->gameObject();
    return nullptr;
}

Vec3 nearestPointOn(const GameObject& target, Vec3 point) {
    if (auto* box = target.GetComponent<BoxCollider>()) return closestOnBox(*box, point);
    return target.transform().position();
}

float distanceToTarget(const GameObject& target, Vec3 point) { return flat(point - nearestPointOn(target, point)).length(); }

Steering::Steering(GameObject& character, GameObject& target) : character_(character), target_(target) { plan(); }

void Steering::plan() {
    framesSincePlan_ = 0;
    Vec3 from = character_.transform().position();
    NavMesh::Path path = Navigation::findPath(from, target_.transform().position());
    if (path.corners.empty()) path.corners = {from, target_.transform().position()};
    follower_.setStoppingDistance(0.2f);
    follower_.setPath(std::move(path));
}

float Steering::remaining() const { return distanceToTarget(target_, character_.transform().position()) - reach(); }

float Steering::reach() const {
    auto* controller = character_.GetComponent<CharacterController>();
    return controller ? controller->radius : 0.0f;
}

// A volume only acts once the character is in it, so the walk goes a little way inside, or as far
// as something solid lets it when that is within half a metre; anything else is reached on
// touching it, or within half a metre of it, for what stands beyond the mesh's edge.
bool Steering::arrived() {
    auto volume = distanceToVolume(target_, character_.transform().position());
    if (!volume) return remaining() <= kArrival;
    float depth = reach() - *volume;
    if (depth >= std::min(kInside, reach())) return true;
    framesWithoutGain_ = depth > deepest_ + 0.001f ? 0 : framesWithoutGain_ + 1;
    deepest_ = std::max(deepest_, depth);
    return framesWithoutGain_ >= kStuckFrames && -depth <= kArrival;
}

bool Steering::steer() {
    if (arrived()) return false;
    if (++framesSincePlan_ >= kReplanFrames) plan();
    Vec3 here = character_.transform().position();
    follower_.update(here);
    Vec3 direction = follower_.arrived() ? flat(target_.transform().position() - here).normalized()
                                         : follower_.steeringDirection(here);
    float yaw = 0;
    if (auto* mover = character_.GetComponent<ThirdPersonController>()) yaw = mover->cameraYaw();
    Vec3 stick = Quat::euler(0, yaw, 0).inverse() * direction;
    Input::setAxis("Horizontal", stick.x);
    Input::setAxis("Vertical", stick.z);
    return true;
}

void Steering::release() {
    Input::setAxis("Horizontal", 0);
    Input::setAxis("Vertical", 0);
}

}  // namespace wl::app
