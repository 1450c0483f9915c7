#pragma once
// The kinds of asset that content/assets.json names. They are data: a front end draws and plays
// them, the game only hands them around and compares them.
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace wl {

// A picture, drawn as a flat colour when it has no file.
struct Texture final : Asset {
    static constexpr const char* kTypeName = "Texture";
    int width = 64, height = 64;
    Color color = Color::white();
    std::string file;  // optional picture under content/, PNG
};

struct Sprite final : Asset {
    static constexpr const char* kTypeName = "Sprite";
    std::string texture;  // name of its texture asset, if any
    Color color = Color::white();
    Vec2 size{64, 64};
};

struct AudioClip final : Asset {
    static constexpr const char* kTypeName = "AudioClip";
    float length = 1;  // seconds
};

struct Material final : Asset {
    static constexpr const char* kTypeName = "Material";
    Color color = Color::white();
    // A shared material can be retextured while the game runs (a dress change, say): every
    // renderer drawing the shared material, not its own instance, shows the new texture. A new
    // process starts again from the authored texture.
    mutable std::string mainTexture;
    std::string authoredMainTexture;
};

// The states and parameters an animation controller offers; an animator records what is set.
struct AnimatorController final : Asset {
    static constexpr const char* kTypeName = "AnimatorController";
    std::vector<std::string> states;
    std::vector<std::string> parameters;
    std::vector<std::string> boolsOn;  // bool parameters that read true until the game sets them
};

struct AnimationClip final : Asset {
    static constexpr const char* kTypeName = "AnimationClip";
    float length = 1;
    bool loop = false;
};

struct Font final : Asset {
    static constexpr const char* kTypeName = "Font";
};

}  // namespace wl
