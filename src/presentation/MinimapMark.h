#pragma once
#include "platform/core/Engine.h"

namespace wl {

// A minimap icon that follows an object across the map while keeping its own height.
class MinimapMark : public Component {
    WL_COMPONENT(MinimapMark)
public:
    Ref<GameObject> target;

    template <class V>
    void visit(V& v) { FIELD(target); }

    void Start() override;
    void Update() override;
};

}  // namespace wl
