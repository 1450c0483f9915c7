#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// At level start, sets the camera rig's follow and look-at targets for the running quest and
// routes the touch controls to the quest's character.
class cameraswit : public Component {
    WL_COMPONENT(cameraswit)
public:
    Ref<VirtualCamera> cmv;
    List<Ref<Transform>> folowposes;       // 0 for kitten quests, 1 for the others
    List<Ref<ThirdPersonController>> pa;   // indexed as `folowposes`
    List<Ref<ThirdPersonInputState>> pa1;  // indexed as `folowposes`
    Ref<TouchControlsAdapter> mb;
    Ref<OnScreenControls> uc;
    int questId = 0;

    template <class V>
    void visit(V& v) { FIELD(cmv); FIELD(folowposes); FIELD(pa); FIELD(pa1); FIELD(mb); FIELD(uc); FIELD(questId); }

    void Start() override;
};

}  // namespace wl
