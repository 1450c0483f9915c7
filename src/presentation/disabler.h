#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Switches the onboarding fade of the modes off when it starts.
class disabler : public Component {
    WL_COMPONENT(disabler)
public:
    Ref<GameObject> FadeModes4Onboarding;

    template <class V>
    void visit(V& v) { FIELD(FadeModes4Onboarding); }

    void Start() override;
};

}  // namespace wl
