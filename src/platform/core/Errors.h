#pragma once
// Failures the engine turns into an error line at the callback boundary instead of undefined behaviour.
#include <stdexcept>
#include <string>

namespace wl {

// A reference field read after its target was destroyed, or never set.
struct EmptyReference : std::runtime_error {
    explicit EmptyReference(const std::string& typeName) : std::runtime_error("empty reference to " + typeName) {}
};

// A component the content must provide; a missing one is an error at the callback, as an empty
// reference is.
template <class T>
T& required(T* component) {
    if (!component) throw EmptyReference(T::kTypeName);
    return *component;
}

// An index outside an authored list.
struct IndexOutOfRange : std::runtime_error {
    IndexOutOfRange(std::size_t index, std::size_t size)
        : std::runtime_error("index " + std::to_string(index) + " is outside a list of " + std::to_string(size)) {}
};

}  // namespace wl
