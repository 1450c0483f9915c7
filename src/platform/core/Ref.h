#pragma once
// Weak references to objects and components: they read as empty once the target is destroyed,
// and using an empty one throws EmptyReference (caught and logged by the engine).
#include <cstddef>
#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace wl {

template <class T>
constexpr const char* typeNameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else {
        return "object";
    }
}

class RefBase {
public:
    Object* object() const { return Object::resolve(handle_); }
    Handle handle() const { return handle_; }
    void clear() { handle_ = {}; }
    // Points at `o`; the typed Ref above makes sure the type fits.
    void assign(const Object* o) { handle_ = o ? o->handle() : Handle{}; }

protected:
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    Ref(T& target) { assign(&target); }
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) {
        assign(other.get());
    }

    // Null once the target is destroyed (or was never set).
    T* get() const { return static_cast<T*>(object()); }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    explicit operator bool() const { return get() != nullptr; }
    void set(T* target) { assign(target); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& checked() const {
        T* target = get();
        if (!target) throw EmptyReference(typeNameOf<T>());
        return *target;
    }
};

}  // namespace wl
