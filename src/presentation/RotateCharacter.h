#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Turns a showcased character steadily about its own axes.
class RotateCharacter : public Component {
    WL_COMPONENT(RotateCharacter)
private:
    float xSpeed = 0;   // degrees per second about x
    float ySpeed = 50;  // degrees per second about y, turned the other way

public:
    template <class V>
    void visit(V&) {}

    void Update() override;
};

}  // namespace wl
