#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// A button's click: plays its clip once at full volume (the effects volume "Sound" is not read).
class clicksound : public Component {
    WL_COMPONENT(clicksound)
public:
    Ref<AudioSource> asss;
    AssetRef<AudioClip> acc;

    template <class V>
    void visit(V& v) { FIELD(asss); FIELD(acc); }
    template <class M>
    static void methods(M& m) { METHOD(clickss); }

    void clickss();
};

}  // namespace wl
