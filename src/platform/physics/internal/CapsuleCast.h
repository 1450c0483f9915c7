#pragma once
// A capsule swept without turning through the world's colliders. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace wl {

// Sweeps of a capsule that moves without turning, within a box known beforehand (a character's
// move): the colliders there are found once in the broad phase for all of them.
class CapsuleCaster {
public:
    // Every sweep to be cast stays within the capsule's bounds at `start`, grown by `below` towards
    // the negative axes and by `above` towards the positive ones.
    CapsuleCaster(btCollisionWorld& world, const btCapsuleShape& capsule, const btTransform& start,
                  const btVector3& below, const btVector3& above);

    // What btCollisionWorld::convexSweepTest reports for the capsule moving from `from` to `to`,
    // with the same filter and closest-hit rule. An upright capsule meets an upright box in closed
    // form; Bullet's own time of impact (conservative advancement with GJK) handles every other pair.
    void cast(const btTransform& from, const btTransform& to, btCollisionWorld::ConvexResultCallback& result) const;

private:
    btCollisionWorld& world_;
    const btCapsuleShape& capsule_;
    std::vector<btCollisionObject*> near_;
};

}  // namespace wl
