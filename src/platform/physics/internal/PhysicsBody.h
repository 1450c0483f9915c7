#pragma once
// What the physics world keeps per body, and the layer matrix. Platform sources only.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace wl {

struct CharacterSettings {
    float stepOffset = 0;
    float minWalkableNormalY = 0;  // cosine of the slope limit
    float skinWidth = 0;
};

struct PhysicsBody {
    BodyId id = 0;
    ShapeDesc shape;  // scaled; `shape.center` is in the pivot's frame
    Motion motion = Motion::Static;
    bool trigger = false;
    bool meetsNothing = false;  // a rigid body without a collider
    int layer = 0;
    bool character = false;
    CharacterSettings controller;
    float drag = 0;
    float angularDrag = 0;
    btTransform pivotToCollider;  // the body's Bullet transform is the pose times this
    std::unique_ptr<btCollisionShape> collisionShape;
    std::unique_ptr<btRigidBody> object;

    bool isStatic() const { return motion == Motion::Static; }
    bool isDynamic() const { return motion == Motion::Dynamic; }
    bool inWorld() const { return object->getBroadphaseHandle() != nullptr; }
};

// Every collision object in the world carries its PhysicsBody as user pointer.
inline const PhysicsBody& bodyOf(const btCollisionObject* object) {
    return *static_cast<const PhysicsBody*>(object->getUserPointer());
}

class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(~0u); }
    bool collides(int a, int b) const { return (rows_[a] >> b) & 1u; }
    void set(int a, int b, bool collides) {
        setBit(rows_[a], b, collides);
        setBit(rows_[b], a, collides);
    }

private:
    static void setBit(std::uint32_t& row, int bit, bool on) {
        row = on ? row | (1u << bit) : row & ~(1u << bit);
    }
    std::array<std::uint32_t, PhysicsWorld::kLayerCount> rows_;
};

}  // namespace wl
