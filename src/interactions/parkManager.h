#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The park mode's manager: switches the park environment off outside park mode and sets each
// park quest up. Only the members that other components use so far are declared.
class parkManager : public Component {
    WL_COMPONENT(parkManager)
public:
    // The park manager of the current level scene; empty once that scene is gone.
    static inline Ref<parkManager> instance;
};

}  // namespace wl
