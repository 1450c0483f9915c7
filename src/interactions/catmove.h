#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// The walking cat of the scene: sets off for its first destination when it starts; volumes
// along the way send it on.
class catmove : public Component {
    WL_COMPONENT(catmove)
public:
    // The walking cat of the current scene; empty once that scene is gone.
    static inline Ref<catmove> instance;
    Ref<NavMeshAgent> nav;
    Ref<GameObject> pos1l;  // the first destination

    template <class V>
    void visit(V& v) { FIELD(nav); FIELD(pos1l); }

    void Start() override;
};

}  // namespace wl
