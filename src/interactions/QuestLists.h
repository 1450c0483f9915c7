#pragma once
// Small lookups shared by the driving and rescue volumes.
#include <initializer_list>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace wl {

// The component a scene object must carry; a missing one fails like an empty reference.
template <class T>
T& carried(const Ref<GameObject>& object) {
    return *Ref<T>(object->GetComponent<T>());
}

// A list authored per quest (or per route step), with the name it has in the log.
struct QuestList {
    const List<Ref<GameObject>>& list;
    const char* name;
};

// Whether every list has an entry at `index`; when one has not, one ordinary log line names it, so
// that a level without that entry skips the step instead of stopping halfway through it.
inline bool listsHaveEntry(int index, std::initializer_list<QuestList> lists) {
    for (const QuestList& l : lists)
        if (index < 0 || static_cast<std::size_t>(index) >= l.list.size()) {
            Debug::Log(std::string(l.name) + " has no entry " + std::to_string(index));
            return false;
        }
    return true;
}

// The entry at `index`, or null (with the log line) when the list has none. An entry left empty
// is an empty reference, as anywhere else.
inline GameObject* entryFor(const List<Ref<GameObject>>& list, int index, const char* listName) {
    if (!listsHaveEntry(index, {{list, listName}})) return nullptr;
    return &*list[static_cast<std::size_t>(index)];
}

}  // namespace wl
