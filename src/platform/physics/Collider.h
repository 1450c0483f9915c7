#pragma once
// Colliders put their object into the physics world. A collider on an object with a Rigidbody
// moves with physics; without one it is static (code may still move it, and it follows). A
// trigger reports touches, once per pair, to the components of both objects and never pushes.
#include "platform/core/Engine.h"

namespace wl {

class Rigidbody;
struct ShapeDesc;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;

    Rigidbody* attachedRigidbody() const;
    // The body in the physics world, 0 while the collider has none (before its first enable).
    std::uint32_t bodyId() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    // Rebuilds the body, as after a Rigidbody is added to or removed from the object.
    void rebuildBody();

protected:
    virtual ShapeDesc shape() const = 0;
    // A capsule shape, shared by capsule colliders and character controllers.
    static ShapeDesc capsule(Vec3 center, float radius, float height, int direction);
    virtual std::uint32_t createBody();
    std::uint32_t body_ = 0;

    friend class PhysicsScene;
};

class BoxCollider final : public Collider {
    WL_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};
    template <class V>
    void visit(V& v) {
        FIELD(isTrigger);
        FIELD(center);
        LENGTH_FIELD(size);
    }

protected:
    ShapeDesc shape() const override;
};

class SphereCollider final : public Collider {
    WL_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    template <class V>
    void visit(V& v) {
        FIELD(isTrigger);
        FIELD(center);
        LENGTH_FIELD(radius);
    }

protected:
    ShapeDesc shape() const override;
};

class CapsuleCollider final : public Collider {
    WL_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
    template <class V>
    void visit(V& v) {
        FIELD(isTrigger);
        FIELD(center);
        LENGTH_FIELD(radius);
        LENGTH_FIELD(height);
        FIELD(direction);
    }

protected:
    ShapeDesc shape() const override;
};

}  // namespace wl
