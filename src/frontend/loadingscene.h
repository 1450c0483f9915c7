#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// The loading screen between a menu and the level: a cosmetic progress bar, and the level scene
// loaded 3 seconds after it starts.
class loadingscene : public Component {
    WL_COMPONENT(loadingscene)
public:
    std::string levelName = "Enter Scene Name";  // the scene to load
    Ref<Image> Slider;                           // filled image; its fill amount is the bar

    template <class V>
    void visit(V& v) { FIELD(levelName); FIELD(Slider); }

    void Start() override;
    void Update() override;

    Routine wai();
};

}  // namespace wl
