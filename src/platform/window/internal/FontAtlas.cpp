/*
 * Bakes a range of characters from a font file into a one-channel texture with stb_truetype, then
 * measures and places text from the stored glyph metrics. load() has to succeed before width() or
 * layOut() gets any text, because glyph() indexes the list load() fills. Metrics are kept at
 * kBakedSize and scaled when used, so one bake serves all text sizes.
 */
#include "platform/window/internal/FontAtlas.h"

// stb_truetype comes compiled in Debian's libstb, which Dear ImGui links too: one build of it
// (and of stb_rect_pack, which its packer uses) for both.
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace wl::gl {
namespace {

constexpr int kAtlasSide = 1024;
constexpr char32_t kFirst = 32;
constexpr int kCount = 224;  // Latin-1: space to ÿ
constexpr char32_t kFallback = U'?';

}  // namespace

std::u32string decodeUtf8(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow: 0xC3 gives 1. A stray continuation byte or an
        // impossible lead gives -1.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For C3 A9 it leaves 3, and the loop
        // makes (3 << 6) | 0x29 = 0xE9, which is é.
        char32_t codepoint = extra == 0 ? byte : byte & (0x3F >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            broken = broken || (next >> 6) != 0x2;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out += broken ? U'\uFFFD' : codepoint;
        // After a broken sequence only the lead byte is skipped, so a good character right behind
        // it is still read.
        i += broken ? 1 : static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool FontAtlas::load(const std::string& fontFile, std::string& problem) {
    std::ifstream in(fontFile, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        problem = "cannot read the font " + fontFile;
        return false;
    }
    std::vector<unsigned char> pixels(kAtlasSide * kAtlasSide);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context context;
    stbtt_PackBegin(&context, pixels.data(), kAtlasSide, kAtlasSide, 0, 1, nullptr);
    // Glyphs are stored at twice their size each way, so a quad's size must come from the offsets
    // and not from the atlas rectangle.
    stbtt_PackSetOversampling(&context, 2, 2);
    stbtt_PackFontRange(&context, data.data(), 0, kBakedSize, static_cast<int>(kFirst), kCount, packed.data());
    stbtt_PackEnd(&context);

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    // The font's descent is normally negative, so subtracting it adds the part below the baseline.
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
    for (const stbtt_packedchar& p : packed)
        glyphs_.push_back({static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.x1),
                           static_cast<float>(p.y1), p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance});

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSide, kAtlasSide, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t codepoint) const {
    // This also catches the U+FFFD of broken text, which is therefore shown as a question mark.
    if (codepoint < kFirst || codepoint >= kFirst + kCount) codepoint = kFallback;
    return glyphs_[codepoint - kFirst];
}

float FontAtlas::width(const std::string& utf8, float pixelSize) const {
    float pen = 0;
    for (char32_t c : decodeUtf8(utf8)) pen += glyph(c).advance;
    return pen * pixelSize / kBakedSize;
}

void FontAtlas::layOut(const std::string& utf8, float pixelSize, Vec2 origin, std::vector<GlyphQuad>& out) const {
    const float k = pixelSize / kBakedSize;
    const float side = static_cast<float>(kAtlasSide);
    float pen = origin.x;
    for (char32_t c : decodeUtf8(utf8)) {
        const Glyph& g = glyph(c);
        // Offsets count downwards from the baseline but the screen counts upwards, so the lower
        // edge uses offsetY2 and the texture's y1. At size 24, offsets of -30 and 6 reach from 3
        // below the baseline to 15 above it.
        out.push_back({{pen + g.offsetX * k, origin.y - g.offsetY2 * k},
                       {pen + g.offsetX2 * k, origin.y - g.offsetY * k},
                       {g.x0 / side, g.y1 / side},
                       {g.x1 / side, g.y0 / side}});
        // width() adds up the same advances, so measured and drawn text agree.
        pen += g.advance * k;
    }
}

}  // namespace wl::gl
