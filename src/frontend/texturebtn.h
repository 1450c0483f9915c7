#pragma once
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace wl {

// Dresses a model in the texture of the character chosen on the character screen.
class texturebtn : public Component {
    WL_COMPONENT(texturebtn)
public:
    AssetRef<Material> mat;
    List<AssetRef<Texture>> textlist;  // entry i for character i

    template <class V>
    void visit(V& v) { FIELD(mat); FIELD(textlist); }

    void Start() override;
};

}  // namespace wl
