#pragma once
// The component types the content may name, with their button-bound methods:
//   template <class M> static void methods(M& m) { METHOD(StartOk); METHOD(setLevel); }
// next to the class, and WL_REGISTER_COMPONENT(QuestManager) in its source file.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

#define WL_REGISTER_COMPONENT(T) \
    static const bool wlRegistered##T = ::wl::ComponentRegistry::add(::wl::ComponentType::of<T>())

namespace wl {

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* argKindName(ArgKind kind);

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string stringValue;
    Ref<GameObject> object;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

// Collects a component's button-bound methods; a method may be declared in a base class of T.
template <class T>
class MethodCollector {
public:
    explicit MethodCollector(std::vector<MethodInfo>& out) : out_(out) {}
    template <class B>
    void operator()(const char* name, void (B::*f)()) {
        out_.push_back({name, ArgKind::None, [f](Component& c, const MethodArg&) { (static_cast<T&>(c).*f)(); }});
    }
    // A timed routine bound to a button starts on the component, as StartCoroutine would.
    template <class B>
    void operator()(const char* name, Routine (B::*f)()) {
        out_.push_back({name, ArgKind::None,
                        [f](Component& c, const MethodArg&) { c.StartCoroutine((static_cast<T&>(c).*f)()); }});
    }
    template <class B>
    void operator()(const char* name, void (B::*f)(int)) {
        out_.push_back({name, ArgKind::Int, [f](Component& c, const MethodArg& a) { (static_cast<T&>(c).*f)(a.intValue); }});
    }
    template <class B>
    void operator()(const char* name, void (B::*f)(float)) {
        out_.push_back({name, ArgKind::Float, [f](Component& c, const MethodArg& a) { (static_cast<T&>(c).*f)(a.floatValue); }});
    }
    template <class B>
    void operator()(const char* name, void (B::*f)(bool)) {
        out_.push_back({name, ArgKind::Bool, [f](Component& c, const MethodArg& a) { (static_cast<T&>(c).*f)(a.boolValue); }});
    }
    template <class B>
    void operator()(const char* name, void (B::*f)(std::string)) {
        out_.push_back({name, ArgKind::String,
                        [f](Component& c, const MethodArg& a) { (static_cast<T&>(c).*f)(a.stringValue); }});
    }
    template <class B>
    void operator()(const char* name, void (B::*f)(GameObject*)) {
        out_.push_back({name, ArgKind::Object,
                        [f](Component& c, const MethodArg& a) { (static_cast<T&>(c).*f)(a.object.get()); }});
    }

private:
    std::vector<MethodInfo>& out_;
};

struct ComponentType {
    std::string name;
    std::function<Component&(GameObject&)> add;
    std::vector<MethodInfo> methods;

    // The method of that name; with several overloads, the one taking `arg`.
    const MethodInfo* method(const std::string& methodName) const;
    const MethodInfo* method(const std::string& methodName, ArgKind arg) const;

    template <class T>
    static ComponentType of() {
        ComponentType type{T::kTypeName, [](GameObject& o) -> Component& { return o.AddComponent<T>(); }, {}};
        if constexpr (requires(MethodCollector<T>& m) { T::methods(m); }) {
            MethodCollector<T> collector(type.methods);
            T::methods(collector);
        }
        return type;
    }
};

namespace ComponentRegistry {
bool add(ComponentType type);
const ComponentType* find(const std::string& name);
std::vector<const ComponentType*> all();
}  // namespace ComponentRegistry

}  // namespace wl
