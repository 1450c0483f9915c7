/*
 * Plans a path when a destination is set and walks it in Update(), which moves the object, derives
 * the velocity from that move and turns the object along it. The walking itself is left to the
 * follower.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(NavMeshAgent);

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    NavMesh::Path path = Navigation::findPath(transform().position(), target);
    complete_ = path.complete;
    if (path.corners.empty()) {
        follower_.clear();
        return false;
    }
    // Copied when planning, so a changed stoppingDistance takes effect at the next SetDestination.
    follower_.setStoppingDistance(stoppingDistance);
    follower_.setPath(std::move(path));
    return true;
}

void NavMeshAgent::ResetPath() {
    follower_.clear();
    velocity_ = {};
}

bool NavMeshAgent::Warp(Vec3 position) {
    auto onMesh = Navigation::closestPoint(position);
    if (!onMesh) return false;
    transform().setPosition(*onMesh);
    // The old corners start from the place just left.
    ResetPath();
    return true;
}

float NavMeshAgent::remainingDistance() const {
    return follower_.hasPath() ? follower_.remainingDistance(transform().position()) : 0.0f;
}

void NavMeshAgent::Update() {
    velocity_ = {};
    if (isStopped || !follower_.hasPath() || follower_.arrived()) return;
    float dt = Time::deltaTime();
    // Also keeps the division by dt below valid.
    if (dt <= 0) return;
    Vec3 from = transform().position();
    Vec3 to = follower_.advance(from, speed, dt);
    transform().setPosition(to);
    velocity_ = (to - from) / dt;
    Vec3 flat{velocity_.x, 0, velocity_.z};
    // Without ground movement there is no heading to turn to.
    if (flat.sqrLength() > 1e-8f) {
        Quat goal = Quat::lookRotation(flat);
        float angle = Quat::angle(transform().rotation(), goal);
        float step = angularSpeed * dt;
        // At 120 degrees per second and 0.02 s the step is 2.4 degrees; with 90 to go, slerp
        // covers 2.4 / 90 of the turn.
        transform().setRotation(angle <= step ? goal : Quat::slerp(transform().rotation(), goal, step / angle));
    }
}

}  // namespace wl
