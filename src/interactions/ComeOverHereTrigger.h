#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Offers the violin button while the player stands in the volume.
class ComeOverHereTrigger : public Component {
    WL_COMPONENT(ComeOverHereTrigger)
public:
    Ref<GameObject> playVoilinBtn;

    template <class V>
    void visit(V& v) { FIELD(playVoilinBtn); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
