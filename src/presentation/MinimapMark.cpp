#include "presentation/MinimapMark.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(MinimapMark);

void MinimapMark::Start() {
    if (!target) Debug::Log("Please give a target to minimap mark script");
}

// The icon keeps its own height: the minimap looks down on it from a fixed layer.
void MinimapMark::Update() {
    GameObject* followed = target.get();
    if (!followed) return;
    const Vec3 at = followed->transform().position();
    transform().setPosition({at.x, transform().position().y, at.z});
}

}  // namespace wl
