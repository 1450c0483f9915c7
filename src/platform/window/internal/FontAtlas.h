#pragma once
// The UI font: DejaVu Sans baked once into an alpha texture, and text laid out in it.
// Platform sources only; needs a current OpenGL context.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace wl::gl {

// One glyph's quad on the screen (pixels, origin bottom-left) and in the atlas (0..1).
struct GlyphQuad {
    Vec2 low, high;
    Vec2 uvLow, uvHigh;
};

class FontAtlas {
public:
    // False, with the reason, when the font file cannot be read.
    bool load(const std::string& fontFile, std::string& problem);
    bool loaded() const { return texture_ != 0; }
    ~FontAtlas();

    GLuint texture() const { return texture_; }
    float lineHeight(float pixelSize) const { return lineHeight_ * pixelSize / kBakedSize; }
    float width(const std::string& utf8, float pixelSize) const;
    // The glyphs of one line whose baseline starts at `origin`.
    void layOut(const std::string& utf8, float pixelSize, Vec2 origin, std::vector<GlyphQuad>& out) const;

    static constexpr float kBakedSize = 48;

private:
    struct Glyph {
        float x0, y0, x1, y1;          // atlas pixels
        float offsetX, offsetY, offsetX2, offsetY2;  // from the pen, y down
        float advance;
    };
    const Glyph& glyph(char32_t codepoint) const;

    GLuint texture_ = 0;
    std::vector<Glyph> glyphs_;  // codepoints kFirst.. in order
    float lineHeight_ = 0;
};

// Codepoints of a UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);

}  // namespace wl::gl
