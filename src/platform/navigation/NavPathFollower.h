#pragma once
// Walks an agent along the corners of a navigation path. Distances and speeds are measured on the
// ground plane (metres, metres per second); heights follow the path, so an agent whose pivot sits
// above the floor (a character's capsule) steers and arrives the same.
#include <cstddef>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"

namespace wl {

class NavPathFollower {
public:
    // Starts over on `path`: the agent heads for its first corner (the snapped start).
    void setPath(NavMesh::Path path);
    void clear();
    bool hasPath() const { return !path_.corners.empty(); }
    const NavMesh::Path& path() const { return path_; }

    // The agent counts as arrived this far (along the path) before the final corner.
    void setStoppingDistance(float metres) { stoppingDistance_ = metres; }
    float stoppingDistance() const { return stoppingDistance_; }
    // How close an agent moved from outside (a joystick) must come to a corner to head for the next one.
    void setCornerRadius(float metres) { cornerRadius_ = metres; }
    float cornerRadius() const { return cornerRadius_; }

    // The follower moves the agent itself: the position `speed * dt` further along the corners, through
    // each corner and never past the stopping distance.
    Vec3 advance(Vec3 currentPosition, float speed, float dt);
    // Something else moves the agent (a joystick along steeringDirection()): call each frame with where it
    // is now, to pass the corners it came within the corner radius of and to note arrival.
    void update(Vec3 currentPosition);

    // True once the last advance() or update() left the agent within the stopping distance of the end.
    bool arrived() const { return arrived_; }
    // Unit horizontal direction toward the next corner; zero without a path or at the stop.
    Vec3 steeringDirection(Vec3 currentPosition) const;
    // Ground distance still to walk: to the next corner, then along the rest of the corners.
    float remainingDistance(Vec3 currentPosition) const;

private:
    bool onLastCorner() const;
    float distanceToStop(Vec3 position) const;
    void noteArrival(Vec3 position);

    NavMesh::Path path_;
    size_t next_ = 0;
    bool arrived_ = false;
    float stoppingDistance_ = 0;
    float cornerRadius_ = 0.1f;
};

}  // namespace wl
