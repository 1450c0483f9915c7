#pragma once
// A component's authored fields as compact JSON in the scene-file format, in declaration order,
// for tests and text play: {"speed":2,"panel":{"ref":"Panel"},"creak":{"asset":"creak"}}.
// A reference names its target's object by name; an empty reference or asset is null.
#include <string>

namespace wl {

class Component;

std::string dumpFields(Component& component);

}  // namespace wl
