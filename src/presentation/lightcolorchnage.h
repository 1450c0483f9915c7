#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Light;

// A light that takes a new random colour on its first frame and then about every half second.
class lightcolorchnage : public Component {
    WL_COMPONENT(lightcolorchnage)
public:
    Ref<Light> buttonLight;
    bool changeColor = true;

private:
    int calculation = 0;  // 1 while a colour wait runs

public:
    template <class V>
    void visit(V& v) { FIELD(buttonLight); FIELD(changeColor); }

    void Update() override;

private:
    Routine colourWait();
};

}  // namespace wl
