#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// A plain promotion button that opens one fixed link.
class CrossPromoScript : public Component {
    WL_COMPONENT(CrossPromoScript)
public:
    std::string CrossPromo1Link;

    template <class V>
    void visit(V& v) { FIELD(CrossPromo1Link); }
    template <class M>
    static void methods(M& m) { METHOD(ShowCrossPromoAD); }

    CrossPromoScript();
    void ShowCrossPromoAD();
};

}  // namespace wl
