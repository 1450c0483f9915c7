/*
 * Converts vectors, quaternions and poses both ways, with the pose overloads built from the other
 * two. Only quaternions going to Bullet are normalised.
 */
#pragma once
// Conversions between the engine's math types and Bullet's. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace wl {

inline btVector3 toBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline btQuaternion toBullet(const Quat& q) {
    Quat n = q.normalized();
    return {n.x, n.y, n.z, n.w};
}
inline Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline btTransform toBullet(const Pose& pose) {
    return btTransform(toBullet(pose.rotation), toBullet(pose.position));
}
// Bullet keeps the rotation as a matrix, so the quaternion read back may have all signs flipped,
// which is the same rotation.
inline Pose fromBullet(const btTransform& t) { return {fromBullet(t.getOrigin()), fromBullet(t.getRotation())}; }

}  // namespace wl
