#include "platform/core/Object.h"

#include <vector>

namespace wl {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 stays empty so that a default handle never resolves.
struct SlotTable {
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> free;

    Handle add(Object* object) {
        std::uint32_t index;
        if (free.empty()) {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        } else {
            index = free.back();
            free.pop_back();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void remove(Handle h) {
        Slot& slot = slots[h.index];
        slot.object = nullptr;
        ++slot.generation;
        free.push_back(h.index);
    }
};

// Never destroyed: objects still alive when the program ends are destroyed with the engine's
// own static state, which may come after this table's would have gone.
SlotTable& table() {
    static SlotTable& t = *new SlotTable;
    return t;
}

}  // namespace

Object::Object() : handle_(table().add(this)) {}
Object::Object(const Object&) : handle_(table().add(this)) {}
Object::~Object() { table().remove(handle_); }

Object* Object::resolve(Handle h) {
    SlotTable& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace wl
