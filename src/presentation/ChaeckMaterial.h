#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Notes in the log which material and texture a cat's skinned mesh wears.
class ChaeckMaterial : public Component {
    WL_COMPONENT(ChaeckMaterial)
public:
    template <class V>
    void visit(V&) {}

    void Start() override;
};

}  // namespace wl
