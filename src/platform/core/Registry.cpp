/*
 * Holds the process-wide table of component types by name, filled through add() and read through
 * find() and all(). Method lookup on a type is a linear search, by name alone or by name and
 * argument kind.
 */
#include "platform/core/Registry.h"

#include <map>
#include <stdexcept>

namespace wl {
namespace {

std::map<std::string, ComponentType>& types() {
    static std::map<std::string, ComponentType> t;
    return t;
}

}  // namespace

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
    }
    return "?";
}

// Where several methods share a name, the first in the list wins; the overload below tells them
// apart by argument kind.
const MethodInfo* ComponentType::method(const std::string& methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

const MethodInfo* ComponentType::method(const std::string& methodName, ArgKind arg) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName && m.arg == arg) return &m;
    return nullptr;
}

bool ComponentRegistry::add(ComponentType type) {
    // Copied out first, because type is moved from below and the error message still needs the
    // name.
    std::string name = type.name;
    if (!types().emplace(name, std::move(type)).second)
        throw std::logic_error("component type registered twice: " + name);
    return true;
}

const ComponentType* ComponentRegistry::find(const std::string& name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

// Listed in name order, as the map sorts its keys. Map entries never move, so these pointers
// survive later add() calls.
std::vector<const ComponentType*> ComponentRegistry::all() {
    std::vector<const ComponentType*> list;
    for (auto& [name, type] : types()) list.push_back(&type);
    return list;
}

}  // namespace wl
