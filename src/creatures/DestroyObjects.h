#pragma once
#include "platform/core/Engine.h"

namespace wl {

// On a character: walking into a loose prop tagged "Dragable" shoves it along the character's
// facing. A shoved prop is tagged "Nothing" for four seconds, so that it is shoved once per touch.
class DestroyObjects : public Component {
    WL_COMPONENT(DestroyObjects)
public:
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

private:
    Routine dragableAgain(Ref<GameObject> prop);
};

}  // namespace wl
