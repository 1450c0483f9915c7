/*
 * Gives components their default event hooks, their enabled state and delayed calls to methods by
 * name. Invoke and InvokeRepeating each start a coroutine that looks the method up in the
 * registry, waits and then calls it, and they keep its id in invokes_. CancelInvoke and IsInvoking
 * work from that list. Entries whose coroutine has finished are dropped when the next call is
 * scheduled.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/internal/EngineState.h"
#include "platform/core/internal/Scheduler.h"

namespace wl {

// A copy (Instantiate's) keeps which per-frame calls its type receives.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), flags_(other.flags_) {}
Component::~Component() = default;

void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
void Component::OnControllerColliderHit(const ControllerColliderHit&) {}

// Needs an owner, as do the name and tag accessors below, which dereference owner_ without a
// check.
GameObject& Component::gameObject() const { return *owner_; }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return owner_->CompareTag(tag); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner only the flag is recorded; waking and sleeping are left out.
    if (!owner_) return;
    if (enabled)
        EngineAccess::wake(*this);
    else
        EngineAccess::sleep(*this, false);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

std::string Component::describe() const {
    return std::string(typeName()) + " on \"" + (owner_ ? owner_->name() : std::string("?")) + "\"";
}

void Component::Invoke(const std::string& method, float delay) {
    forgetFinishedInvokes();
    // The interval of -1 tells invokeAfter to call the method once and end.
    invokes_.emplace_back(method, StartCoroutine(invokeAfter(method, delay, -1)));
}

void Component::InvokeRepeating(const std::string& method, float delay, float interval) {
    forgetFinishedInvokes();
    invokes_.emplace_back(method, StartCoroutine(invokeAfter(method, delay, interval)));
}

// A component that keeps invoking itself must not keep every call it ever made.
void Component::forgetFinishedInvokes() {
    std::erase_if(invokes_, [](const auto& entry) { return !scheduler().isLive(entry.second); });
}

// Takes the name by value because the coroutine outlives the call that started it, and a reference
// could dangle after the first wait.
Routine Component::invokeAfter(std::string method, float delay, float interval) {
    const ComponentType* type = ComponentRegistry::find(typeName());
    const MethodInfo* info = type ? type->method(method, ArgKind::None) : nullptr;
    if (!info) throw std::runtime_error("Invoke: no method \"" + method + "\" without arguments");
    co_await Seconds(delay);
    for (;;) {
        info->call(*this, MethodArg{});
        // Invoke's -1 stops here after one call; a delay of 2 with an interval of 0.5 calls at
        // about 2, 2.5 and 3 seconds, and so on until stopped.
        if (interval < 0) break;
        co_await Seconds(interval);
    }
}

void Component::CancelInvoke() {
    // Stopping comes before clearing, since the list holds the ids needed to stop the coroutines.
    for (auto& [name, id] : invokes_) StopCoroutine(id);
    invokes_.clear();
}

void Component::CancelInvoke(const std::string& method) {
    for (auto& [name, id] : invokes_)
        if (name == method) StopCoroutine(id);
    std::erase_if(invokes_, [&](const auto& entry) { return entry.first == method; });
}

bool Component::IsInvoking(const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& entry) {
        // The name alone is not enough: a finished call stays listed until the next scheduling or
        // cancelling removes it.
        return entry.first == method && scheduler().isLive(entry.second);
    });
}

}  // namespace wl
