#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Holds a reference to the level's game manager for the content that needs one.
class Manager : public Component {
    WL_COMPONENT(Manager)
public:
    Ref<GameObject> gameManager;

    template <class V>
    void visit(V& v) { FIELD(gameManager); }
};

}  // namespace wl
