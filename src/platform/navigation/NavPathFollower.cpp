/*
 * Tracks progress along a path with an index to the corner being headed for. advance() moves the
 * agent itself, while update() follows one moved from outside; both finish by noting arrival,
 * which compares the ground distance left with the stopping distance.
 */
#include "platform/navigation/NavPathFollower.h"

#include <utility>

namespace wl {
namespace {

// Float rounding along a walked path: an agent this close to its stop has arrived.
constexpr float kArrivalSlack = 1e-4f;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

float groundDistance(Vec3 a, Vec3 b) { return flat(b - a).length(); }

}  // namespace

void NavPathFollower::setPath(NavMesh::Path path) {
    path_ = std::move(path);
    next_ = 0;
    arrived_ = false;
}

void NavPathFollower::clear() { setPath({}); }

// Adding to the index avoids subtracting from a size of zero; an empty path counts as on its last
// corner.
bool NavPathFollower::onLastCorner() const { return next_ + 1 >= path_.corners.size(); }

float NavPathFollower::remainingDistance(Vec3 currentPosition) const {
    if (!hasPath()) return 0;
    const std::vector<Vec3>& corners = path_.corners;
    float distance = groundDistance(currentPosition, corners[next_]);
    for (size_t i = next_ + 1; i < corners.size(); ++i) distance += groundDistance(corners[i - 1], corners[i]);
    return distance;
}

float NavPathFollower::distanceToStop(Vec3 position) const { return remainingDistance(position) - stoppingDistance_; }

void NavPathFollower::noteArrival(Vec3 position) { arrived_ = hasPath() && distanceToStop(position) <= kArrivalSlack; }

void NavPathFollower::update(Vec3 currentPosition) {
    // The last corner is not passed, so `next_` stays a valid index.
    while (hasPath() && !onLastCorner() && groundDistance(currentPosition, path_.corners[next_]) <= cornerRadius_)
        ++next_;
    noteArrival(currentPosition);
}

Vec3 NavPathFollower::advance(Vec3 currentPosition, float speed, float dt) {
    if (!hasPath()) return currentPosition;
    Vec3 position = currentPosition;
    const float toStop = distanceToStop(position);
    // A step that would leave a sliver short of the stop takes the sliver too.
    float budget = toStop - speed * dt <= kArrivalSlack ? toStop : speed * dt;
    // With a budget of 0.5 and a corner 0.2 away, the agent takes the corner and spends 0.3 on the
    // next leg. Inside the stopping distance the budget is negative and nothing moves.
    while (budget > 0) {
        const Vec3 corner = path_.corners[next_];
        const float toCorner = groundDistance(position, corner);
        if (toCorner > budget) {
            // Scales the full vector by the ground fraction, so height changes in proportion.
            position += (corner - position) * (budget / toCorner);
            break;
        }
        position = corner;
        budget -= toCorner;
        if (onLastCorner()) break;
        ++next_;
    }
    noteArrival(position);
    return position;
}

Vec3 NavPathFollower::steeringDirection(Vec3 currentPosition) const {
    if (!hasPath() || distanceToStop(currentPosition) <= kArrivalSlack) return {};
    return flat(path_.corners[next_] - currentPosition).normalized();
}

}  // namespace wl
