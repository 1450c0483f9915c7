#pragma once
// A renderer's own, changeable copy of a shared material: what the game tints, retextures or
// scrolls without touching the asset other renderers share.
#include <string>

#include "platform/core/Assets.h"

namespace wl {

struct MaterialInstance {
    std::string name;  // "<asset> (Instance)"
    Color color = Color::white();
    std::string mainTexture;  // name of a texture asset, or ""
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};

    static MaterialInstance of(const Material& shared) {
        return {shared.name + " (Instance)", shared.color, shared.mainTexture};
    }
};

}  // namespace wl
