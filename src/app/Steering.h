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

// The point of `target`'s box collider nearest to `point` (its position when it has none).
Vec3 nearestPointOn(const GameObject& target, Vec3 point);

// Distance from `point` to the surface of `target`'s collider (or to its position when it has
// none), on the ground plane.
float distanceToTarget(const GameObject& target, Vec3 point);

// What scripted play holds the controls with, frame by frame, to bring the player to a target.
class Guide {
public:
    virtual ~Guide() = default;
    // Holds the controls for this frame; false once the target is reached.
    virtual bool steer() = 0;
    virtual void release() = 0;
    // How far the target still is, metres.
    virtual float remaining() const = 0;
};

class Steering final : public Guide {
public:
    Steering(GameObject& character, GameObject& target);
    // Holds the joystick for this frame; false once the character is inside the target (a
    // trigger volume), or touches it or stands within half a metre of it (anything else).
    bool steer() override;
    void release() override;
    float remaining() const override;

private:
    void plan();
    float reach() const;
    bool arrived();
    GameObject& character_;
    GameObject& target_;
    NavPathFollower follower_;
    int framesSincePlan_ = 0;
    float deepest_ = -1e9f;  // how far into a target volume the character has come
    int framesWithoutGain_ = 0;
};

}  // namespace wl::app
