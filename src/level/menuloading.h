#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// The main menu's loading bar: fills a little every frame, then hides itself and, on a first
// run, shows the hint over the menu's play button.
class menuloading : public Component {
    WL_COMPONENT(menuloading)
public:
    Ref<Image> fil;  // filled image; its fill amount is the bar

    template <class V>
    void visit(V& v) { FIELD(fil); }

    void Update() override;
};

}  // namespace wl
