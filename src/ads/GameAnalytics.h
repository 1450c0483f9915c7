#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// Custom analytics events by name for the user interface to send; numbers belong to the names.
class GameAnalytics : public Component {
    WL_COMPONENT(GameAnalytics)
public:
    template <class V>
    void visit(V&) {}
    template <class M>
    static void methods(M& m) { METHOD(functiontesting); }

    void functiontesting();
};

}  // namespace wl
