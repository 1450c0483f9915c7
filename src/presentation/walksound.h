#pragma once
#include "platform/core/Engine.h"

namespace wl {

class AudioSource;

// The footstep sound, played by the walk animation's events.
class walksound : public Component {
    WL_COMPONENT(walksound)
public:
    Ref<AudioSource> a;

    template <class V>
    void visit(V& v) { FIELD(a); }
    template <class M>
    static void methods(M& m) { METHOD(walksoundd); }

    void walksoundd();
};

}  // namespace wl
