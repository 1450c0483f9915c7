/*
 * Keeps the PhysicsWorld and the engine's objects in step. bodies_ holds one record per body,
 * linking its id to its collider, rigid body, last known pose and transform stamp, and
 * recordIndex_ finds a record by id. For a fixed step, beforeFixedStep pushes moved transforms
 * into the world, then fixedStep simulates, writes dynamic bodies back to their transforms and
 * tells components about trigger touches. touching_ holds the pairs already announced, so an exit
 * raised early by disabling a collider is not told again by the next step.
 */
#include "platform/physics/internal/PhysicsScene.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/core/internal/EngineState.h"

namespace wl {

// Never destroyed: colliders may outlive static destruction order when the process exits.
PhysicsScene& PhysicsScene::get() {
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

namespace {
struct Registration {
    Registration() { Engine::addModule(PhysicsScene::get()); }
} registration;
}  // namespace

PhysicsScene::PhysicsScene() : world_(std::make_unique<PhysicsWorld>()) {}

BodyId PhysicsScene::addRecord(BodyRecord record) {
    recordIndex_[record.id] = bodies_.size();
    // Starting from the current stamp keeps the next sync from treating a body just added as
    // moved.
    if (Transform* t = record.transform()) record.stamp = t->latestChangeInChain();
    bodies_.push_back(std::move(record));
    return bodies_.back().id;
}

BodyId PhysicsScene::addBody(Collider& owner, const BodyDesc& desc) {
    Pose pose = poseOf(owner.transform());
    return addRecord({world_->add(desc, pose), owner, owner.GetComponent<Rigidbody>(), pose, 0});
}

BodyId PhysicsScene::addPointBody(Rigidbody& owner, const BodyDesc& desc) {
    Pose pose = poseOf(owner.transform());
    return addRecord({world_->add(desc, pose), nullptr, owner, pose, 0});
}

BodyId PhysicsScene::addCharacter(Collider& owner, float radius, float height, float stepOffset, float slope,
                                  float skin) {
    Pose pose = poseOf(owner.transform());
    BodyId id = world_->addCharacter(radius, height, owner.center, owner.gameObject().layer(), pose, stepOffset,
                                     slope, skin);
    return addRecord({id, owner, owner.GetComponent<Rigidbody>(), pose, 0});
}

void PhysicsScene::removeBody(BodyId id) {
    // The pairs go without an exit being told; a caller that wants exits disables the body first,
    // as rebuildBody does.
    std::erase_if(touching_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
    world_->remove(id);
    auto it = recordIndex_.find(id);
    if (it == recordIndex_.end()) return;
    const std::size_t index = it->second;
    recordIndex_.erase(it);
    // Removal swaps the last record into the gap: with records A, B, C, removing A leaves C, B,
    // and C's index becomes 0. Record order is therefore not stable, and pointers from recordOf
    // don't survive a removal.
    if (index + 1 != bodies_.size()) {
        bodies_[index] = std::move(bodies_.back());
        recordIndex_[bodies_[index].id] = index;
    }
    bodies_.pop_back();
}

void PhysicsScene::enableBody(Collider& owner, bool enabled) {
    if (!enabled) raiseExitsOf(owner.bodyId());
    world_->setEnabled(owner.bodyId(), enabled);
}

PhysicsScene::BodyRecord* PhysicsScene::recordOf(BodyId id) {
    auto it = recordIndex_.find(id);
    return it == recordIndex_.end() ? nullptr : &bodies_[it->second];
}

Collider* PhysicsScene::colliderOf(BodyId id) const {
    auto it = recordIndex_.find(id);
    return it == recordIndex_.end() ? nullptr : bodies_[it->second].collider.get();
}

// For code that has already moved both the body and its transform. Without the new pose and stamp
// the next sync would call setPose, and that teleport wipes out the velocity a character's move
// gives it.
void PhysicsScene::noteMoved(BodyId id, const Pose& pose) {
    if (BodyRecord* record = recordOf(id)) {
        record->pose = pose;
        if (Transform* t = record->transform()) record->stamp = t->latestChangeInChain();
    }
}

Transform* PhysicsScene::BodyRecord::transform() const {
    if (Collider* c = collider.get()) return &c->transform();
    if (Rigidbody* rb = rigidbody.get(); rb && !collider) return &rb->transform();
    return nullptr;
}

// With a live collider, the rigid body drives this record only if body() is that very collider.
// Other colliders on the object just follow, and only the driver's pose is written back.
Rigidbody* PhysicsScene::BodyRecord::driver() const {
    Rigidbody* rb = rigidbody.get();
    if (!rb) return nullptr;
    Collider* c = collider.get();
    if (!c) return collider ? nullptr : rb;  // a point body, or a collider that is gone
    return rb->body() == c ? rb : nullptr;
}

namespace {
bool samePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

void applyConstraints(PhysicsWorld& world, BodyId id, int flags) {
    namespace C = RigidbodyConstraints;
    bool position[3] = {(flags & C::FreezePositionX) != 0, (flags & C::FreezePositionY) != 0,
                        (flags & C::FreezePositionZ) != 0};
    bool rotation[3] = {(flags & C::FreezeRotationX) != 0, (flags & C::FreezeRotationY) != 0,
                        (flags & C::FreezeRotationZ) != 0};
    world.setFreeze(id, position, rotation);
}
}  // namespace

// Code moves objects through their transforms; the world catches up before each step.
// Only a body with something to catch up on is looked up in the world (to skip a disabled one).
void PhysicsScene::syncFromTransforms() {
    for (BodyRecord& record : bodies_) {
        Transform* transform = record.transform();
        if (!transform) continue;
        const std::uint64_t stamp = transform->latestChangeInChain();
        Rigidbody* rb = record.rigidbody.get();
        // Its freezes follow the constraints of the rigid body that drives it.
        bool constraintsChanged = rb && rb->constraints != rb->appliedConstraints_ && record.driver() == rb;
        // A disabled body is skipped before its stamp is updated, so the change stays pending and
        // is applied at the first sync after it is enabled again.
        if ((stamp == record.stamp && !constraintsChanged) || !world_->enabled(record.id)) continue;
        if (stamp != record.stamp) {
            record.stamp = stamp;
            if (Pose pose = poseOf(*transform); !samePose(pose, record.pose)) {
                world_->setPose(record.id, pose);
                record.pose = pose;
            }
        }
        if (constraintsChanged) {
            applyConstraints(*world_, record.id, rb->constraints);
            rb->appliedConstraints_ = rb->constraints;
        }
    }
}

// Setting a parent's transform also changes the stamp seen by objects below it, so child colliders
// riding along are caught up by the next syncFromTransforms.
void PhysicsScene::syncBackDynamicBodies() {
    for (BodyRecord& record : bodies_) {
        Rigidbody* rb = record.rigidbody.get();
        if (!rb || rb->isKinematic || !rb->enabled() || !world_->enabled(record.id) || record.driver() != rb)
            continue;
        Transform& transform = *record.transform();
        Pose pose = world_->pose(record.id);
        transform.setPosition(pose.position);
        transform.setRotation(pose.rotation);
        // Read back from the transform rather than taken from the world, so the next sync's exact
        // comparison sees no move.
        record.pose = poseOf(transform);
        record.stamp = transform.latestChangeInChain();
    }
}

void PhysicsScene::beforeFixedStep() { syncFromTransforms(); }

void PhysicsScene::fixedStep(float dt) {
    world_->step(dt);
    syncBackDynamicBodies();
    dispatchTriggerEvents();
}

void PhysicsScene::dispatchTriggerEvents() {
    // A copy, because handlers run inside the loop and may change the world that owns the list.
    std::vector<TriggerEvent> events = world_->triggerEvents();
    for (const TriggerEvent& e : events) {
        auto pair = std::make_pair(e.trigger, e.other);
        bool known = touching_.count(pair) > 0;
        if (e.enter == known) continue;  // already told (an exit raised when a collider went away)
        // The set is updated before anyone is told: if an enter handler disables a collider,
        // raiseExitsOf finds the pair and sends the exit.
        if (e.enter)
            touching_.insert(pair);
        else
            touching_.erase(pair);
        Collider* trigger = colliderOf(e.trigger);
        Collider* other = colliderOf(e.other);
        if (!trigger || !other) continue;
        Ref<Collider> otherRef(other);
        deliver(*trigger, *other, e.enter);
        // The first handler may have destroyed either collider, so both are checked again before
        // the second call.
        if (otherRef && colliderOf(e.trigger)) deliver(*other, *trigger, e.enter);
    }
}

void PhysicsScene::raiseExitsOf(BodyId id) {
    std::vector<std::pair<BodyId, BodyId>> pairs;
    for (const auto& pair : touching_)
        if (pair.first == id || pair.second == id) pairs.push_back(pair);
    for (const auto& pair : pairs) {
        touching_.erase(pair);
        Collider* trigger = colliderOf(pair.first);
        Collider* other = colliderOf(pair.second);
        if (!trigger || !other) continue;
        deliver(*trigger, *other, false);
        if (colliderOf(pair.first) && colliderOf(pair.second)) deliver(*other, *trigger, false);
    }
}

// The collider's object hears it, and so does the object of a rigid body it is attached to.
void PhysicsScene::deliver(Collider& receiver, Collider& other, bool enter) {
    std::vector<GameObject*> objects{&receiver.gameObject()};
    if (Rigidbody* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != &receiver.gameObject())
        objects.push_back(&rb->gameObject());
    Ref<Collider> otherRef(other);
    for (GameObject* object : objects) {
        // The component list is copied as Refs because a handler may add or remove components. One
        // destroyed meanwhile is skipped, and nobody more is told once the other collider is gone.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : object->components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (!c || !otherRef) continue;
            if (enter)
                Engine::guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
            else
                Engine::guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
        }
    }
}

// Drops all records and pairs without telling exits and starts an empty world, whose body ids
// count from 1 again and whose gravity and layer matrix are back at their defaults.
void PhysicsScene::reset() {
    bodies_.clear();
    recordIndex_.clear();
    touching_.clear();
    world_ = std::make_unique<PhysicsWorld>();
}

}  // namespace wl
