#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "presentation/VehicleCamera.h"

namespace wl {

// At level start, aims the follow camera at the character of the game mode with that mode's
// framing, and routes the touch controls to that character.
class cameradistancset : public Component {
    WL_COMPONENT(cameradistancset)
public:
    List<Ref<ThirdPersonController>> pa;   // input receivers: 0 the mother, 1 the cat
    Ref<TouchControlsAdapter> mb;
    List<Ref<ThirdPersonInputState>> pa1;  // input states, indexed as `pa`
    Ref<OnScreenControls> uc;
    Ref<VehicleCamera> vc;
    Ref<Transform> mom;
    Ref<Transform> cat;

    template <class V>
    void visit(V& v) { FIELD(pa); FIELD(mb); FIELD(pa1); FIELD(uc); FIELD(vc); FIELD(mom); FIELD(cat); }

    void Start() override;
};

}  // namespace wl
