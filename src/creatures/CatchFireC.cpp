/*
 * Spawns a copy of the fire template at a target's position and parents it there, at most once per
 * component.
 */
#include "creatures/CatchFireC.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(CatchFireC);

void CatchFireC::catchFire(GameObject* target) {
    if (!allowFire) return;
    if (!target) throw EmptyReference(GameObject::kTypeName);
    GameObject& flames = Instantiate(*fire, target->transform().position(), fire->transform().rotation());
    flames.transform().SetParent(&target->transform(), true);
    // Cleared last, so a call that throws on a null target does not use up the one fire.
    allowFire = false;
}

}  // namespace wl
