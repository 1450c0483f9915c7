#pragma once
// Every scene object and component is an Object with a generation-counted handle, so that weak
// references can tell a destroyed target from a live one.
#include <cstdint>
#include <string>

namespace wl {

struct Handle {
    std::uint32_t index = 0;  // 0 is never a live object
    std::uint32_t generation = 0;
    friend bool operator==(const Handle&, const Handle&) = default;
};

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with a handle of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle handle() const { return handle_; }
    // The live object of a handle, or null once it was destroyed.
    static Object* resolve(Handle handle);

private:
    Handle handle_;
};

}  // namespace wl
