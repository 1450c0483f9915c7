/*
 * Runs the rigid-body simulation on Bullet and hands out body ids to address it by. Impl owns the
 * Bullet world and the bodies; create scales and builds a body, and enterWorld and leaveWorld
 * switch it on and off. step applies drag, simulates once and compares the touching trigger pairs
 * with those of the previous step to yield enter and exit events. Characters are kinematic
 * capsules moved by moveCharacter, with moves that went nowhere cached in stuck; a change to a
 * solid body near them has to go through disturb. Rays and sphere overlaps filter bodies by layer
 * and trigger flag.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/CharacterMotion.h"
#include "platform/physics/internal/FilteredQueries.h"
#include "platform/physics/internal/PhysicsBody.h"
#include "platform/physics/internal/ShapeMesh.h"
#include "platform/physics/internal/ShapeGeometry.h"
#include "platform/physics/internal/ShapeOverlap.h"

namespace wl {
namespace {

constexpr float kMinExtent = 0.001f;  // metres; thinner shapes confuse the narrow phase
constexpr float kBoxMargin = 0.04f;   // Bullet's default, reduced for thin boxes
constexpr float kMinMass = 1e-4f;
constexpr float kMinSkinWidth = 0.001f;
constexpr float kMaxRayDistance = 1e4f;  // an endless ray stops here, within float precision
const Vec3 kDefaultGravity{0, -9.81f, 0};

using TouchingPair = std::pair<BodyId, BodyId>;  // (trigger, other)

float component(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 absolute(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

int validLayer(int layer) {
    if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return layer;
    Debug::LogError("Physics: layer " + std::to_string(layer) + " is outside 0..31; using layer 0");
    return 0;
}

// Bakes the object's scale into the shape, since the Bullet shapes are built at their final size.
// The centre takes the signed scale and so mirrors with the object, while sizes take its absolute
// value: scale (-2, 1, 1) moves centre x from 1 to -2 but makes a unit box 2 wide.
ShapeDesc scaledShape(ShapeDesc shape, const Vec3& scale) {
    Vec3 s = absolute(scale);
    shape.center = shape.center.scaled(scale);
    switch (shape.kind) {
        case ShapeKind::Box: {
            Vec3 size = absolute(shape.size).scaled(s);
            shape.size = {std::max(size.x, kMinExtent), std::max(size.y, kMinExtent), std::max(size.z, kMinExtent)};
            break;
        }
        case ShapeKind::Sphere:
            // A sphere stays round, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            shape.radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
            break;
        case ShapeKind::Capsule: {
            if (shape.direction < 0 || shape.direction > 2) {
                Debug::LogError("Physics: capsule direction " + std::to_string(shape.direction) +
                                " is not 0, 1 or 2; using 1 (y)");
                shape.direction = 1;
            }
            int axis = shape.direction;
            // The two axes across the capsule scale its radius by the larger factor, its own axis
            // the height. Along y with radius 0.5, height 2 and scale (2, 3, 1), cross is max(1,
            // 2) = 2, giving radius 1 and height 6.
            float cross = std::max(component(s, (axis + 1) % 3), component(s, (axis + 2) % 3));
            shape.radius = std::max(std::abs(shape.radius) * cross, kMinExtent);
            shape.height = std::abs(shape.height) * component(s, axis);
            break;
        }
    }
    return shape;
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& shape) {
    switch (shape.kind) {
        case ShapeKind::Box: {
            btVector3 half = toBullet(shape.size * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // A box's margin lies inside its half extents, so it may not exceed the smallest one:
            // a box 0.02 thick has half extent 0.01 and gets margin 0.01 instead of 0.04.
            box->setMargin(std::min(kBoxMargin, half[half.minAxis()]));
            return box;
        }
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(shape.radius);
        case ShapeKind::Capsule: {
            // height counts the round caps, but Bullet wants only the cylinder between them:
            // height 2 with radius 0.5 gives 1. A capsule shorter than its two caps gets 0 and
            // becomes a sphere.
            float cylinder = std::max(0.0f, shape.height - 2 * shape.radius);
            if (shape.direction == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
            if (shape.direction == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
            return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
        }
    }
    return nullptr;
}

btVector3 axisFactors(const bool frozen[3]) {
    return {frozen[0] ? 0.0f : 1.0f, frozen[1] ? 0.0f : 1.0f, frozen[2] ? 0.0f : 1.0f};
}

// Only pairs where something moves and either pushes (dynamic) or reports (trigger) reach the
// narrow phase; a character sweeps for itself, so it meets static colliders only there.
bool interacts(const PhysicsBody& a, const PhysicsBody& b, const LayerMatrix& layers) {
    if (a.isStatic() && b.isStatic()) return false;
    if (a.meetsNothing || b.meetsNothing) return false;
    if (!layers.collides(a.layer, b.layer)) return false;
    return a.trigger || b.trigger || a.isDynamic() || b.isDynamic();
}

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return interacts(bodyOf(a), bodyOf(b), layers_);
    }

private:
    const LayerMatrix& layers_;
};

// One fixed order per pair, so that a touch found in two successive steps compares equal whichever
// way round Bullet presents it. Trigger 7 and solid body 3 give (7, 3); two triggers, 7 and 3,
// give (3, 7).
TouchingPair touchingPair(const PhysicsBody& a, const PhysicsBody& b) {
    if (a.trigger && b.trigger) return std::minmax(a.id, b.id);
    return a.trigger ? TouchingPair{a.id, b.id} : TouchingPair{b.id, a.id};
}

// A pair with a trigger only tells whether it touches. Where the shapes have a closed form for that
// it is worked out on them (as Bullet would find it: a point of the contact inside), instead of
// Bullet's contact generation (a GJK run into a manifold per pair and step); other pairs, and all
// pairs that push, go through Bullet's own narrow phase.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(&TriggerDispatcher::nearCallback);
    }

    std::vector<TouchingPair> overlapping;  // found by the closed forms since last taken

private:
    // Bullet calls this for the pairs its broad phase found. A pair with a trigger is settled here
    // when shapesOverlap has an answer; on an empty optional it falls through to Bullet's own
    // callback, whose manifolds collectTriggerEvents reads.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const PhysicsBody& bodyA = bodyOf(&a);
        const PhysicsBody& bodyB = bodyOf(&b);
        if (bodyA.trigger || bodyB.trigger) {
            if (std::optional<bool> touching = shapesOverlap(a, b)) {
                if (*touching && dispatcher.needsCollision(&a, &b)) {
                    static_cast<TriggerDispatcher&>(dispatcher).overlapping.push_back(touchingPair(bodyA, bodyB));
                }
                return;
            }
        }
        defaultNearCallback(pair, dispatcher, info);
    }
};

// Bullet also keeps contact points for shapes that are merely close, with a positive distance, so
// a manifold alone is no proof of touching.
bool penetrates(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() < 0) return true;
    }
    return false;
}

// The test shared by rays and sphere overlaps. The body's layer picks one bit of the mask: layer 2
// passes mask 4 and fails mask 3. The shift stays in range because create puts the layer through
// validLayer.
auto queryFilter(std::uint32_t layerMask, bool hitTriggers) {
    return [layerMask, hitTriggers](const PhysicsBody& body) {
        return ((layerMask >> body.layer) & 1u) && (hitTriggers || !body.trigger) && !body.meetsNothing;
    };
}

// Whether a sphere touches a body's collider, worked out on the shape itself: the broad phase's
// candidates are few, but Bullet's contact generation for them (a penetration solver for a deep
// capsule) cost more than the rest of a creature's frame.
bool sphereTouches(const PhysicsBody& body, const btVector3& centre, float radius) {
    const btTransform& frame = body.object->getWorldTransform();
    const ShapeDesc& shape = body.shape;
    switch (shape.kind) {
        case ShapeKind::Box: {
            btVector3 local = frame.invXform(centre);
            return (local - closestInBox(local, toBullet(shape.size * 0.5f))).length2() <= radius * radius;
        }
        case ShapeKind::Sphere: {
            float reach = radius + shape.radius;
            return (centre - frame.getOrigin()).length2() <= reach * reach;
        }
        case ShapeKind::Capsule: {
            // The capsule is treated as a segment thickened by its radius. With height 2 and
            // radius 0.5 the segment reaches 0.5 either way from the middle, and a sphere of
            // radius 0.25 touches when its centre is within 0.75 of it.
            float halfCylinder = std::max(0.0f, 0.5f * shape.height - shape.radius);
            btVector3 axis = frame.getBasis().getColumn(shape.direction) * halfCylinder;
            btVector3 closest = closestOnSegment(centre, frame.getOrigin() - axis, frame.getOrigin() + axis);
            float reach = radius + shape.radius;
            return (centre - closest).length2() <= reach * reach;
        }
    }
    return false;
}

template <class Accepts>
class SphereOverlaps : public btBroadphaseAabbCallback {
public:
    SphereOverlaps(const btVector3& centre, float radius, Accepts accepts)
        : centre_(centre), radius_(radius), accepts_(accepts) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsBody& body = bodyOf(proxy);
        if (accepts_(body) && sphereTouches(body, centre_, radius_)) found.push_back(body.id);
        return true;
    }

    std::vector<BodyId> found;

private:
    btVector3 centre_;
    float radius_;
    Accepts accepts_;
};

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms, set up at every
// world's creation (every scene load); a scene needs far fewer, and past the pools Bullet takes
// memory from the heap as before.
btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Declaration order matters: filter refers to layers, and world to dispatcher, broadphase, solver
// and configuration, so it must be built after them and destroyed before them.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{collisionPools()};
    TriggerDispatcher dispatcher{&configuration};
    LayerMatrix layers;
    PairFilter filter{layers};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::map<BodyId, std::unique_ptr<PhysicsBody>> bodies;  // ordered, so outputs are stable
    std::vector<const PhysicsBody*> dynamicBodies;
    BodyId nextId = 1;
    std::vector<TouchingPair> touching;  // after the last step, sorted
    std::vector<TriggerEvent> events;
    // Characters whose last move went nowhere (pressed into a wall, standing on the ground), with
    // that move: the same move from the same place ends the same way until something that could
    // meet its sweeps changes, so it is not swept again every frame.
    std::map<BodyId, StuckMove> stuck;

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders only move by teleport, which refreshes their bounds itself.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(toBullet(kDefaultGravity));
    }

    ~Impl() {
        // bodies is declared after world and so is destroyed first; without this loop the world
        // would be left pointing at freed objects.
        for (auto& entry : bodies) leaveWorld(*entry.second);
    }

    PhysicsBody* find(BodyId id, const char* operation) const {
        auto it = bodies.find(id);
        if (it != bodies.end()) return it->second.get();
        Debug::LogError(std::string("Physics: ") + operation + " of body " + std::to_string(id) +
                        ", which is not in the world");
        return nullptr;
    }

    // Builds the body and puts it straight into the world, enabled. Ids start at 1 and are not
    // reused after a removal, which leaves 0 free to mean no body.
    PhysicsBody& create(const BodyDesc& desc, const Pose& pose) {
        auto body = std::make_unique<PhysicsBody>();
        body->id = nextId++;
        body->shape = scaledShape(desc.shape, desc.scale);
        body->motion = desc.motion;
        body->trigger = desc.trigger;
        body->meetsNothing = desc.meetsNothing;
        body->layer = validLayer(desc.layer);
        body->drag = std::max(desc.drag, 0.0f);
        body->angularDrag = std::max(desc.angularDrag, 0.0f);
        body->pivotToCollider = btTransform(btQuaternion::getIdentity(), toBullet(body->shape.center));
        body->collisionShape = makeShape(body->shape);

        bool dynamic = desc.motion == Motion::Dynamic;
        // Bullet treats mass 0 as immovable, so static and kinematic bodies get 0, and a dynamic
        // one given zero or less is raised to 0.0001.
        float mass = dynamic ? std::max(desc.mass, kMinMass) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) body->collisionShape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->collisionShape.get(), inertia);
        // Bullet places the collider's centre, while callers speak of the object's pivot: pivot
        // (0, 5, 0) with centre (0, 1, 0) and no rotation puts the Bullet object at (0, 6, 0).
        // poseOf undoes this.
        info.m_startWorldTransform = toBullet(pose) * body->pivotToCollider;
        body->object = std::make_unique<btRigidBody>(info);
        configure(*body->object, desc);
        // The pointer stays valid when the unique_ptr moves into the map, since only ownership
        // moves. It is set before enterWorld, where pairs begin to form and PairFilter asks for
        // the body.
        body->object->setUserPointer(body.get());

        PhysicsBody& created = *body;
        bodies.emplace(created.id, std::move(body));
        if (created.isDynamic()) dynamicBodies.push_back(&created);
        enterWorld(created);
        disturb(created);
        return created;
    }

    static void configure(btRigidBody& object, const BodyDesc& desc) {
        int flags = object.getCollisionFlags();
        if (desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (desc.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setCollisionFlags(flags);
        if (desc.motion == Motion::Static) return;
        // Sleeping bodies would stop refreshing their trigger contacts.
        object.setActivationState(DISABLE_DEACTIVATION);
        if (desc.motion != Motion::Dynamic) return;
        object.setLinearFactor(axisFactors(desc.freezePosition));
        object.setAngularFactor(axisFactors(desc.freezeRotation));
        // addRigidBody hands the world's gravity to a dynamic body unless this flag is set, so
        // configure has to run before enterWorld.
        if (!desc.useGravity) object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }

    void enterWorld(PhysicsBody& body) {
        if (!body.inWorld()) world.addRigidBody(body.object.get(), btBroadphaseProxy::DefaultFilter,
                                                btBroadphaseProxy::AllFilter);
    }

    void leaveWorld(PhysicsBody& body) {
        if (body.inWorld()) world.removeRigidBody(body.object.get());
    }

    // Kept moves are checked at both ends: a wall that leaves may open the way at its old place,
    // and one that arrives may block at its new one. The bounds are refreshed here because the
    // world's step doesn't update them for static bodies.
    void place(PhysicsBody& body, const btTransform& collider) {
        if (body.object->getWorldTransform() == collider) return;
        disturb(body);
        body.object->setWorldTransform(collider);
        if (body.inWorld()) world.updateSingleAabb(body.object.get());
        disturb(body);
    }

    // A kept move stays good while nothing that could stop a character changes within its reach.
    void disturb(const PhysicsBody& body) {
        if (stuck.empty() || body.trigger || body.meetsNothing) return;
        btVector3 min, max;
        body.collisionShape->getAabb(body.object->getWorldTransform(), min, max);
        // Bounding boxes are exact enough: dropping an entry needlessly costs one more sweep,
        // while keeping a stale one would return a wrong move.
        std::erase_if(stuck, [&](const auto& entry) {
            return TestAabbAgainstAabb2(min, max, entry.second.reachMin, entry.second.reachMax);
        });
    }

    void disturbByDynamicBodies() {
        if (stuck.empty()) return;
        for (const PhysicsBody* body : dynamicBodies) {
            if (body->inWorld()) disturb(*body);
        }
    }

    // Start and motion must match exactly; the slightest difference means a new sweep. The pointer
    // is good only until stuck next changes.
    const MoveResult* keptMove(const PhysicsBody& character, const Vec3& motion) const {
        auto it = stuck.find(character.id);
        if (it == stuck.end()) return nullptr;
        const StuckMove& kept = it->second;
        bool same = kept.start == character.object->getWorldTransform() && kept.motion.x == motion.x &&
                    kept.motion.y == motion.y && kept.motion.z == motion.z;
        return same ? &kept.result : nullptr;
    }

    // Called after the character has been placed and its position filled in, so the stored result
    // can be returned as it is.
    void keep(const PhysicsBody& character, const Vec3& motion, const MoveResult& result) {
        StuckMove kept{character.object->getWorldTransform(), motion, {}, {}, result};
        characterReach(character, motion, kept.reachMin, kept.reachMax);
        stuck.insert_or_assign(character.id, std::move(kept));
    }

    Pose poseOf(const PhysicsBody& body) const {
        return fromBullet(body.object->getWorldTransform() * body.pivotToCollider.inverse());
    }

    // The pose's position alone: the pivot sits at minus the collider's offset in its frame.
    Vec3 positionOf(const PhysicsBody& body) const {
        return fromBullet(body.object->getWorldTransform()(-body.pivotToCollider.getOrigin()));
    }

    // Dynamic bodies in the world, the only ones forces and velocities act on.
    PhysicsBody* dynamicBody(BodyId id, const char* operation) const {
        // Yields null for static, kinematic and disabled bodies without a log, so the setters
        // built on it ignore them; only an unknown id is logged, by find.
        PhysicsBody* body = find(id, operation);
        return body && body->isDynamic() && body->inWorld() ? body : nullptr;
    }

    void applyDrag(float dt) {
        for (auto& entry : bodies) {
            PhysicsBody& body = *entry.second;
            if (!body.isDynamic() || !body.inWorld()) continue;
            btRigidBody& rb = *body.object;
            // Dividing instead of subtracting keeps the velocity from changing sign however strong
            // the drag: with drag 1 and dt 0.02, 10 becomes 10 / 1.02, about 9.80, and with drag
            // 100 it becomes 10 / 3.
            rb.setLinearVelocity(rb.getLinearVelocity() / (1 + body.drag * dt));
            rb.setAngularVelocity(rb.getAngularVelocity() / (1 + body.angularDrag * dt));
        }
    }

    // The pairs found touching in this step's narrow phase: by the closed forms, or by a point of
    // Bullet's contact inside. Removed and disabled bodies have lost their pairs, so they fall out
    // as exits.
    void collectTriggerEvents() {
        std::vector<TouchingPair> now = std::move(dispatcher.overlapping);
        dispatcher.overlapping.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const PhysicsBody& a = bodyOf(manifold.getBody0());
            const PhysicsBody& b = bodyOf(manifold.getBody1());
            if ((a.trigger || b.trigger) && penetrates(manifold)) now.push_back(touchingPair(a, b));
        }
        // set_difference needs both lists sorted, and a pair listed twice would give two events.
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());

        events.clear();
        // Exits come before enters, and a pair in both lists yields nothing. With touching (3, 5),
        // (3, 8) and now (3, 8), (4, 5), the events are exit (3, 5) and enter (4, 5).
        appendEvents(touching, now, false);
        appendEvents(now, touching, true);
        touching = std::move(now);
    }

    // Pairs in `from` and not in `without`, both sorted.
    void appendEvents(const std::vector<TouchingPair>& from, const std::vector<TouchingPair>& without, bool enter) {
        std::vector<TouchingPair> changed;
        std::set_difference(from.begin(), from.end(), without.begin(), without.end(), std::back_inserter(changed));
        for (const auto& [trigger, other] : changed) events.push_back({trigger, other, enter});
    }

    void refreshPairs() {
        for (auto& entry : bodies) {
            if (entry.second->inWorld()) world.refreshBroadphaseProxy(entry.second->object.get());
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

BodyId PhysicsWorld::add(const BodyDesc& desc, const Pose& pose) { return impl_->create(desc, pose).id; }

void PhysicsWorld::remove(BodyId id) {
    PhysicsBody* body = impl_->find(id, "remove");
    if (!body) return;
    // The order matters: disturb needs the shape where it stands, Bullet must let go of the
    // object, and only then may the erase free it. Touching pairs of the body stay listed, so the
    // next step reports their exits.
    impl_->disturb(*body);
    impl_->stuck.erase(id);
    impl_->leaveWorld(*body);
    std::erase(impl_->dynamicBodies, body);
    impl_->bodies.erase(id);
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    PhysicsBody* body = impl_->find(id, "setEnabled");
    if (!body) return;
    // A disabled body keeps its id, pose and settings and is only taken out of Bullet's world.
    // Kept moves nearby are dropped either way, since a blocker has appeared or gone.
    if (enabled) impl_->enterWorld(*body);
    else impl_->leaveWorld(*body);
    impl_->disturb(*body);
}

bool PhysicsWorld::enabled(BodyId id) const {
    PhysicsBody* body = impl_->find(id, "enabled");
    return body && body->inWorld();
}

// Moves the body without touching its stored velocity, so a dynamic body flies on from its new
// place.
void PhysicsWorld::setPose(BodyId id, const Pose& pose) {
    PhysicsBody* body = impl_->find(id, "setPose");
    if (!body) return;
    btTransform collider = toBullet(pose) * body->pivotToCollider;
    // A teleport: a kinematic body must not take the jump as its velocity.
    body->object->setInterpolationWorldTransform(collider);
    impl_->place(*body, collider);
}

Pose PhysicsWorld::pose(BodyId id) const {
    PhysicsBody* body = impl_->find(id, "pose");
    return body ? impl_->poseOf(*body) : Pose{};
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    PhysicsBody* body = impl_->find(id, "velocity");
    return body ? fromBullet(body->object->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 velocity) {
    if (PhysicsBody* body = impl_->dynamicBody(id, "setVelocity")) {
        body->object->setLinearVelocity(toBullet(velocity) * body->object->getLinearFactor());
    }
}

void PhysicsWorld::setFreeze(BodyId id, const bool position[3], const bool rotation[3]) {
    if (PhysicsBody* body = impl_->dynamicBody(id, "setFreeze")) {
        btRigidBody& rb = *body->object;
        rb.setLinearFactor(axisFactors(position));
        rb.setAngularFactor(axisFactors(rotation));
        // The factors only hold back later changes, so motion already under way along a newly
        // frozen axis is stopped here.
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    }
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    PhysicsBody* body = impl_->find(id, "angularVelocity");
    return body ? fromBullet(body->object->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 velocity) {
    if (PhysicsBody* body = impl_->dynamicBody(id, "setAngularVelocity")) {
        body->object->setAngularVelocity(toBullet(velocity) * body->object->getAngularFactor());
    }
}

void PhysicsWorld::addForce(BodyId id, Vec3 force, ForceMode mode) {
    PhysicsBody* body = impl_->dynamicBody(id, "addForce");
    if (!body) return;
    btRigidBody& rb = *body->object;
    btVector3 f = toBullet(force);
    // The inverse can't be zero here: dynamicBody admits only dynamic bodies, and create gives
    // them a positive mass. The two modes that ignore mass multiply by it to cancel Bullet's
    // division: acceleration 10 on mass 2 is applied as force 20. Forces act during the next step,
    // impulses change the velocity at once.
    float mass = 1 / rb.getInvMass();
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * mass); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(f * mass); break;
    }
}

void PhysicsWorld::addExplosionForce(BodyId id, float force, Vec3 centre, float radius, float upwardsModifier,
                                     ForceMode mode) {
    PhysicsBody* body = impl_->dynamicBody(id, "addExplosionForce");
    if (!body) return;
    Vec3 position = fromBullet(body->object->getCenterOfMassPosition());
    float distance = Vec3::distance(position, centre);
    if (distance > radius) return;
    // Strength falls off linearly: force 100, radius 10 and distance 4 give 100 * 0.6 = 60. A
    // radius of 0 gets here only at distance 0, and the separate case avoids 0 / 0.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    // upwardsModifier lowers the centre for the direction only, tilting the push upwards; the
    // distance above uses the real centre. A body exactly at the lowered centre has no direction
    // and is pushed straight up.
    Vec3 direction = (position - (centre - Vec3::up() * upwardsModifier)).normalized();
    if (direction == Vec3{}) direction = Vec3::up();
    addForce(id, direction * (force * falloff), mode);
}

void PhysicsWorld::setGravity(Vec3 gravity) { impl_->world.setGravity(toBullet(gravity)); }

Vec3 PhysicsWorld::gravity() const { return fromBullet(impl_->world.getGravity()); }

void PhysicsWorld::setLayerCollides(int a, int b, bool collides) {
    a = validLayer(a);
    b = validLayer(b);
    if (impl_->layers.collides(a, b) == collides) return;
    impl_->layers.set(a, b, collides);
    impl_->stuck.clear();
    // The broad phase filters pairs only when they form; existing ones must form again.
    impl_->refreshPairs();
}

bool PhysicsWorld::layerCollides(int a, int b) const { return impl_->layers.collides(validLayer(a), validLayer(b)); }

void PhysicsWorld::step(float dt) {
    // A world without bodies (a menu) has nothing to step and, once its last pairs were told
    // apart, nothing to report: Bullet's own step would still cost a few thousand instructions.
    if (impl_->world.getNumCollisionObjects() == 0 && impl_->touching.empty()) {
        impl_->events.clear();
        return;
    }
    impl_->applyDrag(dt);
    // Bullet moves dynamic bodies without going through place, so kept moves are checked against
    // them where they stand before the step and again where they end up.
    impl_->disturbByDynamicBodies();
    // With 0 substeps Bullet advances by dt in a single step, without its own time accumulator.
    impl_->world.stepSimulation(dt, 0);
    impl_->disturbByDynamicBodies();
    impl_->collectTriggerEvents();
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->events; }

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) const {
    Vec3 unit = direction.normalized();
    // The negated comparison also turns away NaN, and a zero direction gives no ray to follow.
    if (!(maxDistance > 0) || unit == Vec3{}) return std::nullopt;
    float length = std::min(maxDistance, kMaxRayDistance);
    btVector3 from = toBullet(origin);
    btVector3 to = toBullet(origin + unit * length);
    FilteredClosestRay ray(from, to, queryFilter(layerMask, hitTriggers));
    impl_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    // direction was normalized, so the fraction times the length is a distance in world units
    // whatever length the caller's vector had: 0.25 of a 100-unit ray is 25.
    return RayHit{bodyOf(ray.m_collisionObject).id, fromBullet(ray.m_hitPointWorld),
                  fromBullet(ray.m_hitNormalWorld.normalized()), ray.m_closestHitFraction * length};
}

std::vector<BodyId> PhysicsWorld::overlapSphere(Vec3 centre, float radius, std::uint32_t layerMask,
                                                bool hitTriggers) const {
    radius = std::max(radius, kMinExtent);
    btVector3 middle = toBullet(centre);
    btVector3 around(radius, radius, radius);
    SphereOverlaps overlaps(middle, radius, queryFilter(layerMask, hitTriggers));
    impl_->broadphase.aabbTest(middle - around, middle + around, overlaps);
    std::vector<BodyId>& found = overlaps.found;
    // Bodies arrive in the order of the broad phase's tree; sorting by id makes the result
    // independent of it.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

BodyId PhysicsWorld::addCharacter(float radius, float height, Vec3 center, int layer, const Pose& pose,
                                  float stepOffset, float slopeLimitDegrees, float skinWidth) {
    BodyDesc desc;
    desc.shape = {ShapeKind::Capsule, center, {}, radius, height, 1};
    desc.layer = layer;
    desc.motion = Motion::Kinematic;
    PhysicsBody& body = impl_->create(desc, pose);
    body.character = true;
    // Settings are brought into range here: the slope limit is clamped to 0 to 90 degrees and kept
    // as a cosine, so 45 becomes about 0.707 and a steeper limit is a smaller number.
    body.controller = {std::max(stepOffset, 0.0f), std::cos(std::clamp(slopeLimitDegrees, 0.0f, 90.0f) * kDegToRad),
                       std::max(skinWidth, kMinSkinWidth)};
    return body.id;
}

// A disabled character, or a body that is no character, gets back the position where it stands,
// without a sweep. An unknown id gets a default result.
MoveResult PhysicsWorld::moveCharacter(BodyId id, Vec3 motion) {
    PhysicsBody* body = impl_->find(id, "moveCharacter");
    if (!body) return {};
    MoveResult unmoved;
    unmoved.position = impl_->positionOf(*body);
    if (!body->character) {
        Debug::LogError("Physics: moveCharacter of body " + std::to_string(id) + ", which is not a character");
        return unmoved;
    }
    if (!body->inWorld()) return unmoved;
    if (const MoveResult* kept = impl_->keptMove(*body, motion)) return *kept;
    CharacterMove move = sweepCharacter(impl_->world, impl_->layers, *body, motion);
    bool wentNowhere = move.collider == body->object->getWorldTransform();
    // Only the transform changes, so the next step sees the move as the character's velocity.
    impl_->place(*body, move.collider);
    move.result.position = impl_->positionOf(*body);
    if (wentNowhere) impl_->keep(*body, motion, move.result);
    return std::move(move.result);
}

// Appends the triangles of enabled, solid, static bodies to the caller's lists, which aren't
// cleared here. Walking the map by id keeps the order the same for the same bodies.
void PhysicsWorld::staticTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    for (const auto& entry : impl_->bodies) {
        const PhysicsBody& body = *entry.second;
        if (!body.isStatic() || body.trigger || !body.inWorld()) continue;
        appendShapeTriangles(body.shape, fromBullet(body.object->getWorldTransform()), vertices, indices);
    }
}

}  // namespace wl
