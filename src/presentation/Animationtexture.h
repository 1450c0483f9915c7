#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Scrolls the main texture of its renderer's first material at a steady speed.
class Animationtexture : public Component {
    WL_COMPONENT(Animationtexture)
public:
    Vec2 Animationspeed{-0.5f, 0};  // texture units per second

private:
    Vec2 uvOffset{0, 0};

public:
    template <class V>
    void visit(V& v) { FIELD(Animationspeed); }

    // After every other per-frame update.
    void LateUpdate() override;

    Vec2 offset() const { return uvOffset; }
};

}  // namespace wl
