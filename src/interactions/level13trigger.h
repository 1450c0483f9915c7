#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Starts a cutscene when the player walks in: the player gives way to a dummy figure and the
// cutscene camera replaces the main one. The volume then switches itself off.
class level13trigger : public Component {
    WL_COMPONENT(level13trigger)
public:
    Ref<GameObject> player;
    Ref<GameObject> dummyplayer;
    Ref<GameObject> cutscenecam;

    template <class V>
    void visit(V& v) { FIELD(player); FIELD(dummyplayer); FIELD(cutscenecam); }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wl
