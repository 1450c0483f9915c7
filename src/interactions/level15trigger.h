#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// Counts the player's separate visits to the volume; the fifth wins the level 2 seconds later.
class level15trigger : public Component {
    WL_COMPONENT(level15trigger)
public:
    Ref<Text> counttext;
    int value = 0;   // visits so far
    bool A = false;  // the player is inside

    template <class V>
    void visit(V& v) { FIELD(counttext); FIELD(value); FIELD(A); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Routine finishAfterLastVisit();
};

}  // namespace wl
