#pragma once
// Components carry the game's behaviour. The engine calls their lifecycle functions:
//   Awake once when the object is first active; OnEnable/OnDisable on each activation change;
//   Start once before the first Update; Update, LateUpdate per frame; FixedUpdate per fixed step;
//   trigger and controller events from physics; OnDestroy when destroyed.
// Per-frame work is opt-in: only types that override Update/LateUpdate/FixedUpdate are visited.
// Component code includes "platform/core/Engine.h" (or GameObject.h), which completes the templates.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace wl {

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;

enum CallbackFlags : std::uint8_t { kUpdates = 1, kLateUpdates = 2, kFixedUpdates = 4 };

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies the authored state, not the engine's
    ~Component() override;

    virtual const char* typeName() const = 0;
    virtual void visitFields(FieldVisitor& visitor) = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    // Lower runs first for Awake, Start and Update.
    virtual int executionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit);

    GameObject& gameObject() const;
    Transform& transform() const { return *transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines are owned by this component and end when its object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // Calls the button-bound method `method` (no argument) after `delay` seconds of game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // A short description for error lines: `Type on "object"`.
    std::string describe() const;

private:
    friend class GameObject;
    friend struct EngineAccess;

    Routine invokeAfter(std::string method, float delay, float interval);
    void forgetFinishedInvokes();

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, kept here because every frame reads it
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;       // OnEnable delivered and no OnDisable since
    bool started_ = false;
    bool destroying_ = false;
    std::uint8_t flags_ = 0;
    std::uint64_t sequence_ = 0;  // creation order, for a stable order among equals
    std::vector<std::pair<std::string, RoutineId>> invokes_;
};

// Declares a component type: its name, its field list and its copy for Instantiate.
#define WL_COMPONENT(T)                                                                         \
public:                                                                                         \
    using Self = T;                                                                             \
    static constexpr const char* kTypeName = #T;                                                \
    const char* typeName() const override { return kTypeName; }                                 \
    void visitFields(::wl::FieldVisitor& fieldVisitor) override { ::wl::visitAuthored(*this, fieldVisitor); } \
    std::unique_ptr<::wl::Component> clone() const override { return ::wl::cloneComponent<T>(*this); }

// A component without a field list has no authored fields.
template <class T>
void visitAuthored(T& component, FieldVisitor& visitor) {
    if constexpr (requires { component.visit(visitor); }) component.visit(visitor);
}

template <class T>
std::unique_ptr<Component> cloneComponent(const T& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(original);
    } else {
        return nullptr;
    }
}

}  // namespace wl
