#pragma once
#include "platform/core/Engine.h"

namespace wl {

// The bag counter: while the player stands at it, a button swaps one bag for another, shows
// the errand's next places and sends the guide arrow on; then the counter goes.
class ExchangeBags : public Component {
    WL_COMPONENT(ExchangeBags)
public:
    Ref<GameObject> qustmnger;  // holds the level scripts
    Ref<GameObject> bagToHide;
    Ref<GameObject> bagToShow;
    Ref<GameObject> Arrow;  // carries the guide arrow
    Ref<GameObject> ArrowNextTarget;
    List<Ref<GameObject>> targets;
    Ref<GameObject> btn;

    template <class V>
    void visit(V& v) {
        FIELD(qustmnger); FIELD(bagToHide); FIELD(bagToShow); FIELD(Arrow); FIELD(ArrowNextTarget);
        FIELD(targets); FIELD(btn);
    }
    template <class M>
    static void methods(M& m) { METHOD(pickmeat); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void pickmeat();
};

}  // namespace wl
