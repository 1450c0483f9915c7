#pragma once
// How scripted play walks the player: it finds the character the on-screen joystick serves,
// plans a path over the navigation mesh to a target, and holds the joystick towards the next
// corner, as a thumb would, until the character touches the target.
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavPathFollower.h"

namespace wl::app {

// The character the live on-screen controls write into, or null.
GameObject* activeCharacter();

// Distance from `point` to the surface of `target`'s collider (or to its position when it has
// none), on the ground plane.
float distanceToTarget(const GameObject& target, Vec3 point);

class Steering {
public:
    Steering(GameObject& character, GameObject& target);
    // Holds the joystick for this frame; false once the character touches the target or stands
    // within half a metre of it.
    bool steer();
    void release();
    float remaining() const;

private:
    void plan();
    GameObject& character_;
    GameObject& target_;
    NavPathFollower follower_;
    int framesSincePlan_ = 0;
};

}  // namespace wl::app
