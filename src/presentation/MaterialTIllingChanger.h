#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Renderer;

// Pulses the tiling of its renderer's main texture with the game time.
class MaterialTIllingChanger : public Component {
    WL_COMPONENT(MaterialTIllingChanger)
private:
    Ref<Renderer> rend;
    double startTime = 0;

public:
    template <class V>
    void visit(V&) {}

    void Start() override;
    void Update() override;
};

}  // namespace wl
