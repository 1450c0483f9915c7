#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The first-run tutorial over the level scene: a series of pages shown one by one, after which
// (or on skipping) the level scene is loaded again to start the chosen quest.
class Tutorials : public Component {
    WL_COMPONENT(Tutorials)
public:
    Ref<Image> tutorialPanel;  // its children are the pages, in order
    int progress = 0;          // pages shown so far: the index of the next page
    Ref<MeshRenderer> PlayerArrow;

    template <class V>
    void visit(V& v) { FIELD(tutorialPanel); FIELD(progress); FIELD(PlayerArrow); }
    template <class M>
    static void methods(M& m) { METHOD(tutorialOk); METHOD(tutorialskip); }

    void tutorialOk();
    void tutorialskip();
};

}  // namespace wl
