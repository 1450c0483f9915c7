#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Sets its target on fire, once: the fire effect is spawned on the target and rides with it.
class CatchFireC : public Component {
    WL_COMPONENT(CatchFireC)
public:
    Ref<GameObject> fire;  // the fire effect's template

private:
    bool allowFire = true;

public:
    template <class V>
    void visit(V& v) { FIELD(fire); }
    template <class M>
    static void methods(M& m) { METHOD(catchFire); }

    void catchFire(GameObject* target);
};

}  // namespace wl
