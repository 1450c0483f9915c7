#pragma once
// A texture drawn in its object's UIRect. It always catches pointer presses: a press on it does
// not reach the world, and goes to the PointerClickHandler components on its object (UI.h).
#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace wl {

class RawImage final : public Component {
    WL_COMPONENT(RawImage)
public:
    AssetRef<Texture> texture;
    Color color = Color::white();

    // Sizes the object's UIRect (adding one if needed) to the texture's pixels. Needs a texture.
    void SetNativeSize();

    template <class V>
    void visit(V& v) {
        FIELD(texture);
        FIELD(color);
    }
};

}  // namespace wl
