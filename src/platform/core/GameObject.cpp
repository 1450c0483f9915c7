/*
 * Creates, switches on and off, finds, destroys and copies scene objects, working on the object
 * list and queues in engineState(). A new object or component passes through addComponentNow to
 * wakeIfActive, which wakes it at once or queues it while a batch is open. Destroy marks its
 * target and queues a handle instead of deleting anything. Instantiate first copies the whole
 * hierarchy, then redirects references between its parts.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/internal/EngineState.h"

namespace wl {

GameObject::GameObject() = default;
// components_ owns the transform as well, so transform_ is just a shortcut and needs no delete.
GameObject::~GameObject() = default;

GameObject& GameObject::create(const std::string& name, GameObject* parent) {
    return EngineAccess::newObject(name, parent);
}

GameObject& EngineAccess::newObject(const std::string& name, GameObject* parent) {
    EngineState& e = engineState();
    std::unique_ptr<GameObject> object(new GameObject());
    object->name_ = name;
    auto* transform = new Transform();
    // The object's transform_ is still null here, and addComponentNow hands that null to the
    // component, so both pointers are set right after it.
    object->addComponentNow(transform, 0);
    object->transform_ = transform;
    transform->transform_ = transform;
    if (parent) transform->SetParent(&parent->transform(), false);
    // Appending keeps the list in creation order, which decides the winner when Find or findFirst
    // has several matches.
    e.objects.push_back(std::move(object));
    return *e.objects.back();
}

// One inactive ancestor is enough for false: an active child under an inactive parent is not
// active in the hierarchy.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

// Under an inactive ancestor only the flag changes. The components wake later, when
// propagateActivity comes down from that ancestor and finds the flag set.
void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    active_ = active;
    if (parentActive) propagateActivity(active);
}

// Only this object and the descendants that are active themselves change activity in the hierarchy.
void GameObject::propagateActivity(bool active) {
    for (auto& c : components_) {
        if (active)
            EngineAccess::wake(*c);
        else
            EngineAccess::sleep(*c, true);
    }
    // Iterates over its own copy of the child list, so a component that reparents a child while
    // waking or sleeping does not upset the loop.
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children)
        if (child->gameObject().active_) child->gameObject().propagateActivity(active);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.release();
    // The concrete type is unknown here, so the component's own flags_ are kept; the templated
    // AddComponent works them out from T.
    addComponentNow(c, c->flags_);
    return *c;
}

void GameObject::addComponentNow(Component* component, std::uint8_t flags) {
    EngineState& e = engineState();
    component->owner_ = this;
    component->transform_ = transform_;
    component->flags_ = flags;
    component->sequence_ = e.nextSequence++;
    // Ownership passes to the object here, before waking, so a component that wakes can already be
    // found through GetComponent.
    components_.emplace_back(component);
    wakeIfActive(*component);
}

void GameObject::wakeIfActive(Component& c) {
    EngineState& e = engineState();
    if (e.batchDepth > 0) {
        // Queued without checking activity, so components of inactive objects are in this list
        // too.
        e.batchCreated.push_back(c.handle());
    } else if (activeInHierarchy()) {
        EngineAccess::wake(c);
    }
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    // Scripted play looks components up by name every frame over the whole scene: most names
    // differ in their first letter, which spares the full comparison.
    for (const auto& c : components_) {
        const char* name = c->typeName();
        // An empty typeName is fine: its first character reads as the terminating zero.
        if (name[0] == typeName[0] && typeName == name) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
    for (auto& o : engineState().objects)
        if (o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto& o : engineState().objects)
        if (o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> found;
    for (auto& o : engineState().objects)
        if (o->tag_ == tag && o->activeInHierarchy()) found.push_back(o.get());
    return found;
}

// `accepts` must not create objects, because the loop runs over the live list that newObject
// appends to.
GameObject* GameObject::findFirst(const std::function<bool(GameObject&)>& accepts) {
    for (auto& o : engineState().objects)
        if (accepts(*o)) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::all() {
    std::vector<GameObject*> objects;
    objects.reserve(engineState().objects.size());
    for (auto& o : engineState().objects) objects.push_back(o.get());
    return objects;
}

// Marks inactive descendants too, so a later Destroy on any part of the tree returns early and the
// entry for the top object stands for them all.
void EngineAccess::markDestroying(GameObject& o) {
    o.forEachInHierarchy(
        [](GameObject& each) {
            each.destroying_ = true;
            for (auto& c : each.components_) c->destroying_ = true;
        },
        true);
}

void Destroy(GameObject& object) {
    if (object.isDestroying()) return;
    EngineAccess::markDestroying(object);
    engineState().destroyQueue.push_back(object.handle());
}

void Destroy(Component& component) {
    // The object reaches its parent and children through its transform, so it cannot exist without
    // one.
    if (dynamic_cast<Transform*>(&component))
        throw std::runtime_error("a transform cannot be destroyed apart from its object");
    if (EngineAccess::destroying(component)) return;
    EngineAccess::setDestroying(component);
    engineState().destroyQueue.push_back(component.handle());
}

void Destroy(GameObject& object, float delaySeconds) {
    // The target is not marked yet, so isDestroying() stays false while it waits. With a delay of
    // 2 at time 10 the entry is due at 12.
    engineState().delayedDestroys.emplace_back(object.handle(), Time::time() + delaySeconds);
}

void DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, even when the call names a child.
    EngineAccess::setSurvivesLoad(object.transform().root().gameObject());
}

namespace {

// Points references that aim into the copied hierarchy at the matching copies.
class RemapVisitor final : public ReferenceVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
    using ReferenceVisitor::field;
    // A target outside the copied hierarchy is not in the map, so that reference stays as cloned;
    // so does an empty one.
    void field(const char*, RefSlot& slot) override {
        if (auto it = map_.find(slot.ref.object()); it != map_.end()) slot.ref.assign(it->second);
    }

private:
    const std::unordered_map<const Object*, Object*>& map_;
};

// Copies one object, then its children recursively, recording each original and its copy in `map`
// and each cloned component in `copies`.
GameObject& copyHierarchy(const GameObject& original, Transform* parent,
                          std::unordered_map<const Object*, Object*>& map,
                          std::vector<Component*>& copies) {
    GameObject& copy = EngineAccess::newObject(original.name(), nullptr);
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setShape(original.shape(), original.color());
    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    if (parent) to.SetParent(parent, false);
    map[&original] = &copy;
    map[&from] = &to;
    // Comes before the other components and the children are added, so the switch reaches at most
    // the new transform.
    if (!original.activeSelf()) copy.SetActive(false);
    for (const auto& c : original.components()) {
        // newObject already made a transform, and its values and map entry are set above.
        if (c.get() == &from) continue;
        std::unique_ptr<Component> clone = c->clone();
        if (!clone) throw std::runtime_error(std::string(c->typeName()) + " cannot be copied");
        Component* raw = clone.get();
        copies.push_back(raw);
        map[c.get()] = raw;
        copy.AddComponent(std::move(clone));
    }
    for (Transform* child : from.children()) copyHierarchy(child->gameObject(), &to, map, copies);
    return copy;
}

GameObject& instantiateCopy(const GameObject& original, Transform* parent, const Vec3* position, const Quat* rotation) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> copies;
    GameObject* copy = nullptr;
    Engine::buildTogether([&] {
        copy = &copyHierarchy(original, parent, map, copies);
        if (position) copy->transform().setPosition(*position);
        if (rotation) copy->transform().setRotation(*rotation);
        // Remapping waits for the full map, since a component may refer to a child that is copied
        // after it.
        RemapVisitor remap(map);
        for (Component* c : copies) c->visitFields(remap);
    });
    return *copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    // Without a position or rotation the copy keeps the original's local placement under its
    // parent.
    return instantiateCopy(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return instantiateCopy(original, parent, &position, &rotation);
}

}  // namespace wl
