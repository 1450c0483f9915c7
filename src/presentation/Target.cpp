#include "presentation/Target.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(Target);

// Chosen once: a character switched on later is not followed.
void Target::Start() {
    for (GameObject* candidate : GameObject::FindGameObjectsWithTag("Player"))
        if (candidate->activeSelf()) player = candidate;
}

void Target::Update() {
    if (GameObject* facing = player.get()) transform().LookAt(facing->transform().position());
}

}  // namespace wl
