#pragma once
// The physics world of the running process and its place in the frame: poses go from the
// transforms to the world before each fixed step, moved bodies come back after it, and the
// step's trigger events reach the components of both objects.
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wl {

class Rigidbody;

class PhysicsScene final : public EngineModule {
public:
    static PhysicsScene& get();

    PhysicsWorld& world() { return *world_; }

    BodyId addBody(Collider& owner, const BodyDesc& desc);
    // The body of a rigid body that has no collider: it moves, and meets nothing.
    BodyId addPointBody(Rigidbody& owner, const BodyDesc& desc);
    BodyId addCharacter(Collider& owner, float radius, float height, float stepOffset, float slope, float skin);
    void removeBody(BodyId id);
    void enableBody(Collider& owner, bool enabled);
    Collider* colliderOf(BodyId id) const;
    // Remembers where a body was put, so the next sync does not move it back.
    void noteMoved(BodyId id, const Pose& pose);

    void beforeFixedStep() override;
    void fixedStep(float dt) override;
    void reset() override;

    static Pose poseOf(const Transform& t) { return {t.position(), t.rotation()}; }

private:
    PhysicsScene();
    void syncFromTransforms();
    void syncBackDynamicBodies();
    void dispatchTriggerEvents();
    // Tells both objects' components that a pair stopped touching, while both still exist.
    void raiseExitsOf(BodyId id);
    void deliver(Collider& receiver, Collider& other, bool enter);

    // A body and the components it belongs to, with the pose last given to the world and the
    // transform stamp it was taken at: a transform that did not change is not read.
    struct BodyRecord {
        BodyId id;
        Ref<Collider> collider;    // empty for a rigid body's own body (it has no collider)
        Ref<Rigidbody> rigidbody;  // on the collider's object, if any: it may drive the body
        Pose pose;
        std::uint64_t stamp;
        Transform* transform() const;  // null once its component is gone
        Rigidbody* driver() const;     // the rigid body that moves this body, if one does
    };
    BodyRecord* recordOf(BodyId id);
    BodyId addRecord(BodyRecord record);

    std::unique_ptr<PhysicsWorld> world_;
    std::vector<BodyRecord> bodies_;
    std::unordered_map<BodyId, std::size_t> recordIndex_;
    std::set<std::pair<BodyId, BodyId>> touching_;  // (trigger, other)
};

}  // namespace wl
