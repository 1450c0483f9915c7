#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// The bill screen: the coins, the level's bill and the balance after paying, worked out the
// first time the screen shows. Paying changes no coins; the balance is stored for display.
class BillScript : public Component {
    WL_COMPONENT(BillScript)
public:
    Ref<Text> CurrentBalance;
    Ref<Text> BillText;
    Ref<Text> TotalBillText;
    int FinalBalance = 0;  // coins, may be negative

    template <class V>
    void visit(V& v) { FIELD(CurrentBalance); FIELD(BillText); FIELD(TotalBillText); FIELD(FinalBalance); }

    void Start() override;
};

}  // namespace wl
