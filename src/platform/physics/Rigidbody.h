#pragma once
// Makes the colliders of its object move with physics: gravity, forces, freezes of position and
// rotation axes. The object's transform follows the body after each fixed step. An object without
// a collider moves all the same, as a body that touches nothing (a flying piece, a falling spark).
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace wl {

class Collider;

// Freeze flags for Rigidbody::constraints; combine with |.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints



class Rigidbody final : public Component {
    WL_COMPONENT(Rigidbody)
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;  // takes effect at the next fixed step

    template <class V>
    void visit(V& v) {
        FIELD(mass);
        FIELD(drag);
        FIELD(angularDrag);
        FIELD(useGravity);
        FIELD(isKinematic);
        FIELD(constraints);
    }

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 v);
    void AddForce(Vec3 force, ForceMode mode);
    void AddForce(Vec3 force);
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0);
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode);
    // Moves the body and its object at once (a teleport).
    void MovePosition(Vec3 position);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

    // The collider whose body this rigid body drives: the first on its object; further colliders
    // of the object ride along as kinematic bodies.
    Collider* body() const;
    // The id of the body in the physics world, 0 while there is none.
    std::uint32_t bodyId() const;

private:
    friend class PhysicsScene;
    friend class Collider;
    // The body of this rigid body while its object has no collider; 0 otherwise.
    std::uint32_t pointBody_ = 0;
    void dropPointBody();
    int appliedConstraints_ = RigidbodyConstraints::None;
};

}  // namespace wl
