#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Offers the castling button while the player stands in the volume.
class CastlingTrigger : public Component {
    WL_COMPONENT(CastlingTrigger)
public:
    Ref<GameObject> CastlingButton;

    template <class V>
    void visit(V& v) { FIELD(CastlingButton); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wl
