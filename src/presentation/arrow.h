#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A 3D guide arrow that keeps pointing at its target; the level and its errands aim it.
class arrow : public Component {
    WL_COMPONENT(arrow)
public:
    Ref<GameObject> destination;  // stored by others; the arrow itself never reads it
    Ref<Transform> target;        // what the arrow points at

    template <class V>
    void visit(V& v) { FIELD(destination); FIELD(target); }

    void Update() override;

    void setTarget(Ref<Transform> tgt);
};

}  // namespace wl
