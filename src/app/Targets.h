#pragma once
// How scenarios name objects, independent of how content names them:
//   name             an object by name, active objects first (survivors of scene loads included)
//   Parent/Child     a path of names
//   Type.field       the object that field of the first live component of that type refers to
//   Type.field[i]    the same, for entry i of a list field
//   @Type.method     the active button bound to that method (optionally with its argument)
#include <string>

#include "platform/core/GameObject.h"

namespace wl {
class Button;
}

namespace wl::app {

struct TargetLookup {
    GameObject* object = nullptr;
    std::string problem;  // why nothing was found
};

TargetLookup findTarget(const std::string& target);
// "Type.method" or "Type.method(ARG)": the active button whose click is bound to it.
TargetLookup findButtonTarget(const std::string& binding);

}  // namespace wl::app
