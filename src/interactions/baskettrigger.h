#pragma once
#include "platform/core/Engine.h"
#include "presentation/arrow.h"

namespace wl {

// The basket of the milk errand: each delivery points the arrow at the next milk; the third
// delivery wins the level.
class baskettrigger : public Component {
    WL_COMPONENT(baskettrigger)
public:
    int basketcount = 0;  // deliveries so far, up to 3
    Ref<arrow> ar;
    Ref<GameObject> mouthmilk;
    Ref<GameObject> nextmilk1;
    Ref<GameObject> nextmilk2;
    Ref<GameObject> partic;

    template <class V>
    void visit(V& v) { FIELD(basketcount); FIELD(ar); FIELD(mouthmilk); FIELD(nextmilk1); FIELD(nextmilk2); FIELD(partic); }

    void OnTriggerEnter(Collider& other) override;

private:
    // Aims the arrow at the next milk on the ground and puts it there.
    void showNextMilk(const Ref<GameObject>& milk);
};

}  // namespace wl
