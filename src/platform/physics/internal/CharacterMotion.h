#pragma once
// The character controller's move: capsule sweeps that stop at what they meet, slide along it and
// climb steps. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/PhysicsBody.h"

namespace wl {

struct CharacterMove {
    btTransform collider;  // where the capsule ends
    MoveResult result;     // everything but the position, which the world derives from `collider`
};

// Moves `character` (its capsule where it is now) by `motion` through `world`, without changing it.
CharacterMove sweepCharacter(const btCollisionWorld& world, const LayerMatrix& layers, const PhysicsBody& character,
                             const Vec3& motion);

}  // namespace wl
