#pragma once
// The waypoint movement kit: walks its object through a list of points at a speed, turning to
// face its way. When it reaches the last point it raises `runEnded`, which readers may clear.
#include "platform/core/Engine.h"

namespace wl {

class WaypointFollower : public Component {
    WL_COMPONENT(WaypointFollower)
public:
    List<Ref<Transform>> waypoints;
    float speed = 2;          // units per second
    bool loop = false;        // start over at the first point instead of ending
    bool faceMovement = true;
    bool runEnded = false;    // set on arrival at the last point; readers may clear it

    template <class V>
    void visit(V& v) {
        FIELD(waypoints);
        FIELD(speed);
        FIELD(loop);
        FIELD(faceMovement);
    }

    void Update() override;
    int currentWaypoint() const { return current_; }
    bool moving() const { return !finished_; }
    // Starts the run again from the first point.
    void Restart();

private:
    int current_ = 0;
    bool finished_ = false;
};

}  // namespace wl
