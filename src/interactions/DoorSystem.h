#pragma once
#include <string>

#include "platform/media/Animator.h"
#include "platform/core/Engine.h"

namespace wl {

// A volume in front of a door: the player walking in opens the door, which closes 5 seconds
// later. The volume's own tag picks the kind of door and so its pair of animation states.
class DoorSystem : public Component {
    WL_COMPONENT(DoorSystem)
public:
    Ref<GameObject> door;  // carries the animation controller

    template <class V>
    void visit(V& v) { FIELD(door); }

    void OnTriggerEnter(Collider& other) override;

private:
    Routine closeLater(Ref<Animator> animator, std::string closeState);
};

}  // namespace wl
