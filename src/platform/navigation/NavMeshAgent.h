#pragma once
// A navigation agent: walks its object along the scene's navigation mesh to a destination at
// its speed, turning to face its way.
#include "platform/core/Engine.h"
#include "platform/navigation/NavPathFollower.h"
#include "platform/navigation/Navigation.h"

namespace wl {

class NavMeshAgent final : public Component {
    WL_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float stoppingDistance = 0;
    bool isStopped = false;

    template <class V>
    void visit(V& v) {
        FIELD(speed);
        FIELD(angularSpeed);
        FIELD(stoppingDistance);
    }

    // Plans a path; false (and no path) when either end is off the mesh.
    bool SetDestination(Vec3 target);
    void ResetPath();
    // Puts the agent at `position` on the mesh at once.
    bool Warp(Vec3 position);
    bool hasPath() const { return follower_.hasPath() && !follower_.arrived(); }
    Vec3 destination() const { return destination_; }
    float remainingDistance() const;
    bool pathComplete() const { return complete_; }
    Vec3 velocity() const { return velocity_; }

    void Update() override;

private:
    NavPathFollower follower_;
    Vec3 destination_;
    Vec3 velocity_;
    bool complete_ = false;
};

}  // namespace wl
