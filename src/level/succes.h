#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Declares the level won 5 seconds after it starts; the scene switches it on when a scripted
// moment is over.
class succes : public Component {
    WL_COMPONENT(succes)
public:
    void Start() override;

private:
    Routine declareWon();
};

}  // namespace wl
