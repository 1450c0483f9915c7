#pragma once
// Bullet query callbacks that pick their candidates with a predicate on the body. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/PhysicsBody.h"

namespace wl {

inline const PhysicsBody& bodyOf(const btBroadphaseProxy* proxy) {
    return bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

template <class Accepts>
class FilteredClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredClosestRay(const btVector3& from, const btVector3& to, Accepts accepts)
        : ClosestRayResultCallback(from, to), accepts_(accepts) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts_(bodyOf(proxy)); }

private:
    Accepts accepts_;
};

}  // namespace wl
