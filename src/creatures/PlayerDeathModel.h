#pragma once
#include "platform/core/Engine.h"

namespace wl {

// Shows the model of the selected character among one model per character.
class PlayerDeathModel : public Component {
    WL_COMPONENT(PlayerDeathModel)
public:
    List<Ref<GameObject>> models;  // in the order of the character index

    template <class V>
    void visit(V& v) { FIELD(models); }

    void Start() override;
};

}  // namespace wl
