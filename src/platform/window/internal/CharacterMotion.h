#pragma once
// The simple motions the window plays for animated models: what an object's Animator or legacy
// Animation plays now (a walk, a run, breathing at rest, an attack's lunge, a flinch, a bend to
// work, lying down dead) moves the drawn model only. The scene's transforms, which play reads,
// are never touched. Platform sources only.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/window/internal/GlMath.h"

namespace wl::gl {

enum class Motion { None, Idle, Walk, Run, Lunge, Flinch, Work, Lying };

// The motion a state, clip, trigger or flag name stands for, from its words ("Run", "catBite",
// "S_Pick_object", "Death"); None for names that are not a character's (a door's "Open").
Motion motionNamed(const std::string& name);

// The pose change of a motion `seconds` into it, in the model's own frame (origin at its feet,
// +z forward). Lying is turned onto its side; the painter lifts it back onto the ground.
Mat4 motionPose(Motion motion, float seconds);

class CharacterMotion {
public:
    struct Playing {
        Motion motion = Motion::None;
        float seconds = 0;
    };
    // What the object's own Animator or Animation plays now. A legacy clip that plays comes
    // first (an attack plays one over the controller); then, on the controller: a Death-like
    // state, a trigger set in the last moment, a hurt flag, moving ("Speed", "run", "walk"),
    // else its current state. None when nothing on the object animates.
    Playing of(const GameObject& object);

private:
    // Triggers are counted, not consumed: a count that grew starts the trigger's short motion.
    struct Seen {
        std::map<std::string, int> counts;
        float at = -1e9f;
        Motion motion = Motion::None;
    };
    Playing fromAnimator(const GameObject& object);
    std::map<std::uint64_t, Seen> seen_;  // by animator
};

}  // namespace wl::gl
