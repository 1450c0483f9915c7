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

BodyId PhysicsScene::addBody(Collider& owner, const BodyDesc& desc) {
    Pose pose = poseOf(owner.transform());
    BodyId id = world_->add(desc, pose);
    owners_[id] = owner.handle();
    lastPose_[id] = pose;
    return id;
}

BodyId PhysicsScene::addPointBody(Rigidbody& owner, const BodyDesc& desc) {
    Pose pose = poseOf(owner.transform());
    BodyId id = world_->add(desc, pose);
    pointOwners_[id] = owner.handle();
    lastPose_[id] = pose;
    return id;
}

BodyId PhysicsScene::addCharacter(Collider& owner, float radius, float height, float stepOffset, float slope,
                                  float skin) {
    Pose pose = poseOf(owner.transform());
    BodyId id = world_->addCharacter(radius, height, owner.center, owner.gameObject().layer(), pose, stepOffset,
                                     slope, skin);
    owners_[id] = owner.handle();
    lastPose_[id] = pose;
    return id;
}

void PhysicsScene::removeBody(BodyId id) {
    std::erase_if(touching_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
    world_->remove(id);
    owners_.erase(id);
    pointOwners_.erase(id);
    lastPose_.erase(id);
}

void PhysicsScene::enableBody(Collider& owner, bool enabled) {
    if (!enabled) raiseExitsOf(owner.bodyId());
    world_->setEnabled(owner.bodyId(), enabled);
}

Collider* PhysicsScene::colliderOf(BodyId id) const {
    auto it = owners_.find(id);
    return it == owners_.end() ? nullptr : static_cast<Collider*>(Object::resolve(it->second));
}

void PhysicsScene::noteMoved(BodyId id, const Pose& pose) { lastPose_[id] = pose; }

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
void PhysicsScene::syncFromTransforms() {
    for (auto& [id, handle] : owners_) {
        auto* collider = static_cast<Collider*>(Object::resolve(handle));
        if (!collider || !world_->enabled(id)) continue;
        Rigidbody* rb = collider->GetComponent<Rigidbody>();
        syncFromTransform(id, collider->transform(), rb && rb->body() == collider ? rb : nullptr);
    }
    for (auto& [id, handle] : pointOwners_) {
        auto* rb = static_cast<Rigidbody*>(Object::resolve(handle));
        if (rb && world_->enabled(id)) syncFromTransform(id, rb->transform(), rb);
    }
}

// `rb` is the rigid body that drives the body, if one does: its freezes follow its constraints.
void PhysicsScene::syncFromTransform(BodyId id, const Transform& transform, Rigidbody* rb) {
    Pose pose = poseOf(transform);
    if (!samePose(pose, lastPose_[id])) {
        world_->setPose(id, pose);
        lastPose_[id] = pose;
    }
    if (rb && rb->constraints != rb->appliedConstraints_) {
        applyConstraints(*world_, id, rb->constraints);
        rb->appliedConstraints_ = rb->constraints;
    }
}

void PhysicsScene::syncBackDynamicBodies() {
    auto follow = [this](BodyId id, Transform& transform) {
        Pose pose = world_->pose(id);
        transform.setPosition(pose.position);
        transform.setRotation(pose.rotation);
        lastPose_[id] = poseOf(transform);
    };
    for (auto& [id, handle] : owners_) {
        auto* collider = static_cast<Collider*>(Object::resolve(handle));
        if (!collider || !world_->enabled(id)) continue;
        Rigidbody* rb = collider->GetComponent<Rigidbody>();
        if (!rb || rb->isKinematic || rb->body() != collider || !rb->enabled()) continue;
        follow(id, collider->transform());
    }
    for (auto& [id, handle] : pointOwners_) {
        auto* rb = static_cast<Rigidbody*>(Object::resolve(handle));
        if (rb && world_->enabled(id) && !rb->isKinematic) follow(id, rb->transform());
    }
}

void PhysicsScene::beforeFixedStep() { syncFromTransforms(); }

void PhysicsScene::fixedStep(float dt) {
    world_->step(dt);
    syncBackDynamicBodies();
    dispatchTriggerEvents();
}

void PhysicsScene::dispatchTriggerEvents() {
    std::vector<TriggerEvent> events = world_->triggerEvents();
    for (const TriggerEvent& e : events) {
        auto pair = std::make_pair(e.trigger, e.other);
        bool known = touching_.count(pair) > 0;
        if (e.enter == known) continue;  // already told (an exit raised when a collider went away)
        if (e.enter)
            touching_.insert(pair);
        else
            touching_.erase(pair);
        Collider* trigger = colliderOf(e.trigger);
        Collider* other = colliderOf(e.other);
        if (!trigger || !other) continue;
        Ref<Collider> otherRef(other);
        deliver(*trigger, *other, e.enter);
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

void PhysicsScene::reset() {
    owners_.clear();
    pointOwners_.clear();
    lastPose_.clear();
    touching_.clear();
    world_ = std::make_unique<PhysicsWorld>();
}

}  // namespace wl
