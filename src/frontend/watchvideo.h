#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// The video buttons of the level's skip offer, on the level controller's object.
class watchvideo : public Component {
    WL_COMPONENT(watchvideo)
public:
    // A level skip by rewarded video is pending; the primary network's reward grants and clears it.
    static inline bool skiplevel = false;

    template <class V>
    void visit(V&) {}
    template <class M>
    static void methods(M& m) { METHOD(watchVideo); METHOD(ifVideoWatched); METHOD(ifVideoNotWatched); }

    void watchVideo();
    void ifVideoWatched();
    void ifVideoNotWatched();
};

}  // namespace wl
