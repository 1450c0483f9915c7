#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// Stops the cat's walking and running animations when a rat comes into the volume.
class CatHandTrigger : public Component {
    WL_COMPONENT(CatHandTrigger)
public:
    Ref<Animator> catAnim;

    template <class V>
    void visit(V& v) { FIELD(catAnim); }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
