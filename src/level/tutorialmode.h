#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Shows one object only while the tutorial has never been entered.
class tutorialmode : public Component {
    WL_COMPONENT(tutorialmode)
public:
    Ref<GameObject> tutorial;

    template <class V>
    void visit(V& v) { FIELD(tutorial); }

    void Start() override;
};

}  // namespace wl
