#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A footprint that removes itself after a while.
class Footprints : public Component {
    WL_COMPONENT(Footprints)
public:
    float stayForTime = 4;  // seconds of game time

    template <class V>
    void visit(V& v) { FIELD(stayForTime); }

    void Start() override;

private:
    Routine vanish();
};

}  // namespace wl
