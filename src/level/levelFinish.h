#pragma once
#include "level/QuestManager.h"
#include "level/levelSystem.h"
#include "platform/core/Engine.h"

namespace wl {

// A finish volume: the player walking in reports one "Pass" and hides the controls; the volume
// goes away 3 seconds later.
class levelFinish : public Component {
    WL_COMPONENT(levelFinish)
public:
    Ref<QuestManager> _qM;
    Ref<levelSystem> lS;

    template <class V>
    void visit(V& v) { FIELD(_qM); FIELD(lS); }

    void OnTriggerEnter(Collider& other) override;

private:
    Routine switchOffLater();
};

}  // namespace wl
