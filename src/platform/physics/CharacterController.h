#pragma once
// A capsule that moves only through Move: it collides, slides along walls, climbs small steps,
// enters triggers, and tells the components of its object about what it touched.
#include "platform/physics/Collider.h"

namespace wl {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

struct ControllerColliderHit {
    Collider* collider = nullptr;
    class CharacterController* controller = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 moveDirection;
    float moveLength = 0;
    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

class CharacterController final : public Collider {
    WL_COMPONENT(CharacterController)
public:
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;

    template <class V>
    void visit(V& v) {
        FIELD(center);
        LENGTH_FIELD(radius);
        LENGTH_FIELD(height);
        FIELD(slopeLimit);
        FIELD(stepOffset);
        FIELD(skinWidth);
    }

    // Moves by `motion` (world units), colliding and sliding; returns what it touched.
    int Move(Vec3 motion);
    bool isGrounded() const { return grounded_; }
    // The speed of the last Move, units per second of the frame it happened in.
    Vec3 velocity() const { return velocity_; }
    int collisionFlags() const { return flags_; }

protected:
    ShapeDesc shape() const override;
    std::uint32_t createBody() override;

private:
    bool grounded_ = false;
    int flags_ = CollidedNone;
    Vec3 velocity_;
};

}  // namespace wl
