/*
 * Moves an object along its waypoints at constant speed, then either heads back to the first or
 * stops and raises runEnded. Restart resets the progress but leaves the object where it is.
 */
#include "platform/kits/WaypointFollower.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(WaypointFollower);

void WaypointFollower::Restart() {
    current_ = 0;
    finished_ = false;
}

void WaypointFollower::Update() {
    if (finished_ || waypoints.empty()) return;
    float budget = speed * Time::deltaTime();
    while (budget > 0 && !finished_) {
        Vec3 here = transform().position();
        Vec3 goal = waypoints[current_]->position();
        Vec3 toGoal = goal - here;
        float distance = toGoal.length();
        if (faceMovement && distance > 1e-4f) {
            // Height is dropped so the object stays level; a purely vertical leg keeps the old
            // facing.
            Vec3 flat{toGoal.x, 0, toGoal.z};
            if (flat.sqrLength() > 1e-8f) transform().setRotation(Quat::lookRotation(flat));
        }
        if (distance > budget) {
            transform().setPosition(here + toGoal * (budget / distance));
            return;
        }
        transform().setPosition(goal);
        // Leftover travel carries on: a budget of 0.5 with the waypoint 0.2 away leaves 0.3 for
        // the next leg.
        budget -= distance;
        if (current_ + 1 < waypoints.Length()) {
            ++current_;
        } else if (loop) {
            current_ = 0;
        } else {
            finished_ = true;
            runEnded = true;
        }
    }
}

}  // namespace wl
