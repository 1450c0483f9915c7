#pragma once
// The character controller's move: capsule sweeps that stop at what they meet, slide along it and
// climb steps. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/PhysicsBody.h"

namespace wl {

// A character's move that went nowhere, kept with the box its sweeps could reach.
struct StuckMove {
    btTransform start;  // the capsule where the move began and ended
    Vec3 motion;
    btVector3 reachMin, reachMax;
    MoveResult result;
};

struct CharacterMove {
    btTransform collider;  // where the capsule ends
    MoveResult result;     // everything but the position, which the world derives from `collider`
};

// Moves `character` (its capsule where it is now) by `motion` through `world`, without changing it.
CharacterMove sweepCharacter(btCollisionWorld& world, const LayerMatrix& layers, const PhysicsBody& character,
                             const Vec3& motion);

// A box holding everything that `sweepCharacter` of `character` by `motion` can meet: only
// colliders within it decide where the move ends and what it touches.
void characterReach(const PhysicsBody& character, const Vec3& motion, btVector3& min, btVector3& max);

}  // namespace wl
