#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The timed reward's display in a menu scene: the countdown, the claim button and the panel
// shown after a claim. The surviving TimeReward drives the display that started last.
class timescripit : public Component {
    WL_COMPONENT(timescripit)
public:
    static inline Ref<timescripit> instance;
    int timeInMinutes = 0;  // the wait, handed over by TimeReward
    Ref<Button> claimButtom;
    Ref<Text> displayText;
    Ref<GameObject> claimPanel;

    template <class V>
    void visit(V& v) { FIELD(timeInMinutes); FIELD(claimButtom); FIELD(displayText); FIELD(claimPanel); }
    template <class M>
    static void methods(M& m) { METHOD(tim); }

    // Registers before the timed reward starts, which hands its wait over to this display.
    int executionOrder() const override { return -10; }

    void Start() override;
    void tim();
};

}  // namespace wl
