#pragma once
// The frame and the engine's process-wide services. Everything that game code needs comes in
// with this header.
#include <exception>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace wl {

namespace Engine {
// Runs one frame of `realSeconds`:
//   1 input; 2 fixed steps with physics; 3 Start of new components, then Update; 4 SDK callbacks;
//   5 routines that are due; 6 LateUpdate; 7 destroys, then a requested scene load.
void frame(float realSeconds);
void addModule(EngineModule& module);

// Runs `build` so that the objects it creates wake together afterwards (in execution order),
// after every field and reference was set, as a loaded scene does.
void buildTogether(const std::function<void()>& build);

// Components visited each frame by Update (those that have per-frame work and are live).
std::size_t updatingComponentCount();

// Calls `f`; an exception becomes one error line naming the component and the callback.
void logFailure(const Component* component, const char* callback, const std::exception& error);
template <class F>
void guard(const Component* component, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& error) {
        logFailure(component, callback, error);
    }
}
}  // namespace Engine

}  // namespace wl
