#pragma once
// Scene objects: a name, a tag, a layer, an own active flag, a place in the hierarchy, a
// transform and ordered components. The engine owns every object; code holds Refs.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace wl {

enum class PrimitiveShape { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class GameObject final : public Object {
public:
    static constexpr const char* kTypeName = "GameObject";

    // A new object, active, at the origin; a root unless a parent is given.
    static GameObject& create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Drawing hints for a front end: a primitive shape and its colour.
    PrimitiveShape shape() const { return shape_; }
    Color color() const { return color_; }
    void setShape(PrimitiveShape shape, Color color) { shape_ = shape; color_ = color; }
    void setColor(Color color) { color_ = color; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    template <class T>
    T& AddComponent();
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds among the objects that are active in the hierarchy.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Every object alive, in creation order, active or not.
    static std::vector<GameObject*> all();
    // The first object alive, in creation order, that `accepts` takes (active or not); null if
    // none does. Stops there, where a scan of all() would copy every object first.
    static GameObject* findFirst(const std::function<bool(GameObject&)>& accepts);

    bool survivesSceneLoad() const { return survivesLoad_; }
    bool isDestroying() const { return destroying_; }
    // Walks this object and its descendants depth-first; inactive ones when asked.
    template <class F>
    void forEachInHierarchy(F&& visit, bool includeInactive);

private:
    friend struct EngineAccess;
    friend class Transform;
    GameObject();
    void addComponentNow(Component* component, std::uint8_t flags);
    void wakeIfActive(Component& c);
    void propagateActivity(bool active);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool survivesLoad_ = false;
    bool destroying_ = false;
    PrimitiveShape shape_ = PrimitiveShape::None;
    Color color_ = Color::white();
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroy is deferred to the end of the frame; the target stays usable until then.
void Destroy(GameObject& object);
void Destroy(Component& component);
void Destroy(GameObject& object, float delaySeconds);
void DontDestroyOnLoad(GameObject& object);
// A copy of `original` and its descendants with every component, its references into the copied
// hierarchy pointing at the copies. Wakes like a new object.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

template <class T>
constexpr std::uint8_t callbackFlagsOf() {
    std::uint8_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kUpdates;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kLateUpdates;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kFixedUpdates;
    return flags;
}

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto* component = new T();
    addComponentNow(component, callbackFlagsOf<T>());
    return *component;
}

// A component of a final type is that type exactly: comparing type identities is much cheaper
// than the hierarchy search of a dynamic cast, and components are looked up every frame.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* typed = componentAs<T>(c.get()); typed) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* typed = componentAs<T>(c.get()); typed) found.push_back(typed);
    return found;
}

template <class F>
void GameObject::forEachInHierarchy(F&& visit, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    visit(*this);
    for (Transform* child : transform_->children()) {
        GameObject& c = child->gameObject();
        if (includeInactive || c.activeSelf()) c.forEachInHierarchy(visit, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->forEachInHierarchy(
        [&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<GameObject*>(this)->forEachInHierarchy(
        [&](GameObject& o) {
            for (T* c : o.GetComponents<T>()) found.push_back(c);
        },
        includeInactive);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* o : GameObject::all())
        if (includeInactive || o->activeInHierarchy())
            if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* o : GameObject::all())
        if (includeInactive || o->activeInHierarchy())
            for (T* c : o->GetComponents<T>()) found.push_back(c);
    return found;
}

template <class T>
Object* pickTarget(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else {
        return object.GetComponent<T>();
    }
}

template <class T>
void FieldVisitor::operator()(const char* n, Ref<T>& r) {
    RefSlot slot{r, typeNameOf<T>(), &pickTarget<T>};
    field(n, slot);
}

}  // namespace wl
