#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Shows the top banner when its scene starts.
class loadingstartad : public Component {
    WL_COMPONENT(loadingstartad)
public:
    void Start() override;
};

}  // namespace wl
