/*
 * Paints the UI over what the framebuffer already holds, in screen coordinates with y pointing up.
 * draw sets the shared GL state through begin, then walks the UI's draw order and turns each
 * enabled image, raw image and text into a list of corners. All of these end in triangles, which
 * uploads the corners and issues one draw call. begin binds the font atlas to texture unit 0 and
 * usePicture binds pictures to unit 1; the mode tells the fragment shader which one to sample.
 * Depth testing is off, so order alone decides what covers what.
 */
#include "platform/window/internal/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/scene/AssetDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRect.h"

namespace wl::gl {
namespace {

// Maps 0..uScreen to clip space -1..1, with (0, 0) at the lower left: on a screen 800 wide, x =
// 600 becomes 0.5.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aAtlas;
uniform vec2 uScreen;
out vec2 vAtlas;
void main() {
    vAtlas = aAtlas;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Text takes its coverage from the atlas's red channel and applies it to alpha only, so glyph
// edges blend into what lies behind. A picture is multiplied by the colour in all four channels.
const char* kFragmentShader = R"(#version 330 core
in vec2 vAtlas;
uniform sampler2D uAtlas;
uniform sampler2D uPicture;
uniform vec4 uColor;
uniform int uMode;  // 0 flat, 1 text, 2 picture
out vec4 fragment;
void main() {
    if (uMode == 2) {
        fragment = uColor * texture(uPicture, vAtlas);
        return;
    }
    float coverage = uMode == 1 ? texture(uAtlas, vAtlas).r : 1.0;
    fragment = vec4(uColor.rgb, uColor.a * coverage);
}
)";

constexpr float kCapHeight = 0.73f;  // DejaVu Sans capitals, as a share of the pixel size

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The texture a sprite shows, if it names one.
const Texture* spriteTexture(const AssetRef<Sprite>& sprite) {
    if (!sprite) return nullptr;
    // An asset of another type under that name also gives null, and the sprite is then drawn flat.
    return dynamic_cast<const Texture*>(AssetDatabase::find(sprite->texture).get());
}

// A sprite or texture adds its own colour (over its picture, when it has one).
Color spriteColor(const AssetRef<Sprite>& sprite) {
    // White is the neutral factor of times, so an image without a sprite keeps its own colour.
    if (!sprite) return Color::white();
    const Texture* texture = spriteTexture(sprite);
    return texture ? times(sprite->color, texture->color) : sprite->color;
}

Color textureColor(const AssetRef<Texture>& texture) { return texture ? texture->color : Color::white(); }

// Words wrapped to `width`; a word longer than the line keeps a line of its own.
std::vector<std::string> wrap(const FontAtlas& font, const std::string& text, float pixelSize, float width) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        // Splitting on whitespace and joining with single spaces means that runs of spaces and
        // indentation in the text are not kept.
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            std::string longer = line.empty() ? word : line + " " + word;
            // The test for an empty line lets an overlong first word through; without it an empty
            // line would be pushed ahead of that word.
            if (!line.empty() && font.width(longer, pixelSize) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Also pushed when empty, so a blank line in the text keeps its height.
        lines.push_back(line);
    }
    return lines;
}

struct Box {
    Vec2 low, high;
};

constexpr float kTau = 6.2831853f;
constexpr int kDialSegments = 72;

// The filled share of a dial: triangles from the rect's centre to the ellipse that fits it,
// clockwise from the top, each corner with the picture's coordinates at that point.
std::vector<float> dialFan(Vec2 low, Vec2 high, float shown) {
    const Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2}, half{(high.x - low.x) / 2, (high.y - low.y) / 2};
    auto corner = [&](float angle, std::vector<float>& out) {
        // Sine for x and cosine for y put angle 0 at the top: a quarter turn gives centre.x +
        // half.x and centre.y, the right-hand end.
        const float x = centre.x + half.x * std::sin(angle), y = centre.y + half.y * std::cos(angle);
        out.insert(out.end(), {x, y, (x - low.x) / (high.x - low.x), (high.y - y) / (high.y - low.y)});
    };
    // The segment count follows the filled share, so the arc stays equally smooth: 0.25 gives 18
    // segments of 5 degrees. A thin sliver still gets one.
    const int segments = std::max(1, static_cast<int>(std::ceil(kDialSegments * shown)));
    std::vector<float> fan;
    for (int i = 0; i < segments; ++i) {
        fan.insert(fan.end(), {centre.x, centre.y, 0.5f, 0.5f});
        corner(kTau * shown * static_cast<float>(i) / static_cast<float>(segments), fan);
        corner(kTau * shown * static_cast<float>(i + 1) / static_cast<float>(segments), fan);
    }
    return fan;
}

// Takes anchoredPosition as the rect's centre: position (100, 50) with size (40, 20) gives (80,
// 40) to (120, 60).
Box boxOf(const UIRect& rect) {
    Vec2 half{rect.sizeDelta.x * 0.5f, rect.sizeDelta.y * 0.5f};
    return {{rect.anchoredPosition.x - half.x, rect.anchoredPosition.y - half.y},
            {rect.anchoredPosition.x + half.x, rect.anchoredPosition.y + half.y}};
}

}  // namespace

// The first match wins, so a button that cannot be used stays grey and half transparent even under
// the pointer. Holding counts only together with hovering; a press elsewhere leaves the button
// white.
Color buttonTint(const Button& button, bool hovered, bool held) {
    if (!button.interactable || !button.enabled()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (hovered && held) return {0.78f, 0.78f, 0.78f, 1};
    if (hovered) return {0.92f, 0.92f, 0.92f, 1};
    return Color::white();
}

UiPainter::UiPainter(const FontAtlas& font, PictureTextures& pictures) : font_(font), pictures_(pictures), program_(kVertexShader, kFragmentShader) {
    // The vertex array records the layout, so triangles only has to bind it. A corner is four
    // floats, position then texture coordinates, which puts the second attribute 8 bytes into a
    // stride of 16. glVertexAttribPointer captures the buffer bound at that moment, hence the
    // buffer is bound first.
    glBindVertexArray(buffers_.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

void UiPainter::begin() {
    // Uniforms go to the program in use, so this precedes them. The screen size is sent anew each
    // time and so follows a resized window.
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A sampler uniform holds the number of a texture unit, not a texture id.
    glUniform1i(program_.uniform("uAtlas"), 0);
    glUniform1i(program_.uniform("uPicture"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    // These settings are not restored after drawing; whatever draws next has to set the depth and
    // blend state it needs.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void UiPainter::draw(const PointerLook& pointer) {
    begin();
    // Looked up once per pass, so at most one object counts as hovered. With the pointer outside
    // there is none.
    const GameObject* hovered = pointer.inside ? UI::raycast(pointer.position) : nullptr;
    for (GameObject* object : UI::drawOrder()) drawObject(*object, hovered, pointer);
    glBindVertexArray(0);
}

void UiPainter::drawObject(GameObject& object, const GameObject* hovered, const PointerLook& pointer) {
    const UIRect* rect = object.GetComponent<UIRect>();
    if (!rect) return;
    const Box box = boxOf(*rect);
    Color tint = Color::white();
    // The tint reaches only images and raw images on the button's own object; its text and its
    // child objects keep their colours.
    if (const Button* button = object.GetComponent<Button>(); button && button->enabled())
        tint = buttonTint(*button, hovered == &object, pointer.held);
    // Components are painted in their stored order, so on one object a later one covers an earlier
    // one.
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            paintFilled(*image, box.low, box.high, times(times(image->color, spriteColor(image->sprite)), tint));
        } else if (const auto* raw = dynamic_cast<const RawImage*>(component.get())) {
            // A missing texture or an unusable file both give 0, and the rect is then filled with
            // the flat colour.
            const GLuint picture = raw->texture ? pictures_.of(*raw->texture) : 0;
            usePicture(picture);
            quads({{box.low, box.high, {0, 1}, {1, 0}}}, times(times(raw->color, textureColor(raw->texture)), tint),
                  picture ? Mode::picture : Mode::flat);
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            write(text->text, static_cast<float>(text->fontSize), box.low, box.high, text->alignment, text->color);
        }
    }
}

void UiPainter::usePicture(GLuint picture) {
    // Nothing to bind for 0, since flat mode does not sample uPicture.
    if (!picture) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, picture);
    // Unit 0 is made active again for code that binds a texture without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

void UiPainter::fill(Vec2 low, Vec2 high, Color color) {
    // The texture coordinates are placeholders, as flat mode ignores them.
    quads({{low, high, {0, 0}, {0, 0}}}, color, Mode::flat);
}

// The picture's rows run from the top, so its first row is at the rect's top edge; a partly
// filled image shows the share of its picture that its fill uncovers.
void UiPainter::paintFilled(const Image& image, Vec2 low, Vec2 high, Color color) {
    const float shown = image.fillAmount();
    // An empty dial has to stop here, because dialFan makes at least one segment.
    if (shown <= 0) return;
    const Texture* texture = spriteTexture(image.sprite);
    const GLuint picture = texture ? pictures_.of(*texture) : 0;
    const Mode mode = picture ? Mode::picture : Mode::flat;
    usePicture(picture);
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // Grows from the left. With 0.25 shown, a rect from 0 to 200 is drawn to 50 and takes
            // the left quarter of the picture, so the picture is uncovered and not squeezed.
            quads({{low, {low.x + (high.x - low.x) * shown, high.y}, {0, 1}, {shown, 0}}}, color, mode);
            return;
        case FillMethod::Vertical:
            // Grows from the bottom: with 0.25 shown, the coordinate runs from 1 at the lower edge
            // to 0.75 at the top of the fill, the picture's lowest quarter.
            quads({{low, {high.x, low.y + (high.y - low.y) * shown}, {0, 1}, {1, 1 - shown}}}, color, mode);
            return;
        case FillMethod::Radial360: triangles(dialFan(low, high, shown), color, mode); return;
    }
}

void UiPainter::write(const std::string& text, float pixelSize, Vec2 low, Vec2 high, int alignment, Color color) {
    if (!font_.loaded() || text.empty() || pixelSize <= 0) return;
    // Alignment counts 0 to 8 row by row from the upper left: 5 is column 2, row 1, which is right
    // and middle. Values outside are clamped to the nearest end.
    const int column = std::clamp(alignment, 0, 8) % 3, row = std::clamp(alignment, 0, 8) / 3;
    const std::vector<std::string> lines = wrap(font_, text, pixelSize, high.x - low.x);
    const float lineHeight = font_.lineHeight(pixelSize);
    const float block = lineHeight * static_cast<float>(lines.size());
    // The y of the text block's upper edge. In the middle row a box from 0 to 100 with a block of
    // 40 gives 70, so the lines fill 70 down to 30; a block taller than its box sticks out equally
    // at both ends.
    const float top = row == 0 ? high.y : row == 1 ? (low.y + high.y + block) * 0.5f : low.y + block;
    // Each line's capitals sit in the middle of its line height.
    float baseline = top - (lineHeight + kCapHeight * pixelSize) * 0.5f;
    // Collects the glyphs of all lines, so the whole text takes one draw call.
    std::vector<GlyphQuad> glyphs;
    for (const std::string& line : lines) {
        float width = font_.width(line, pixelSize);
        // Worked out per line, since each line has its own width.
        float x = column == 0 ? low.x : column == 1 ? (low.x + high.x - width) * 0.5f : high.x - width;
        font_.layOut(line, pixelSize, {x, baseline}, glyphs);
        baseline -= lineHeight;
    }
    quads(glyphs, color, Mode::text);
}

void UiPainter::quads(const std::vector<GlyphQuad>& glyphs, Color color, Mode mode) {
    std::vector<float> corners;
    // Six corners of four floats each per quad.
    corners.reserve(glyphs.size() * 24);
    for (const GlyphQuad& q : glyphs) {
        // Two triangles that share the diagonal from the low to the high corner; the corners on it
        // are repeated because no index buffer is used.
        const float six[6][4] = {{q.low.x, q.low.y, q.uvLow.x, q.uvLow.y},    {q.high.x, q.low.y, q.uvHigh.x, q.uvLow.y},
                                 {q.high.x, q.high.y, q.uvHigh.x, q.uvHigh.y}, {q.low.x, q.low.y, q.uvLow.x, q.uvLow.y},
                                 {q.high.x, q.high.y, q.uvHigh.x, q.uvHigh.y}, {q.low.x, q.high.y, q.uvLow.x, q.uvHigh.y}};
        for (const auto& corner : six) corners.insert(corners.end(), corner, corner + 4);
    }
    triangles(corners, color, mode);
}

void UiPainter::triangles(const std::vector<float>& corners, Color color, Mode mode) {
    if (corners.empty()) return;
    glUniform4f(program_.uniform("uColor"), color.r, color.g, color.b, color.a);
    // The numeric values of Mode have to match the 0, 1 and 2 that the fragment shader tests.
    glUniform1i(program_.uniform("uMode"), static_cast<int>(mode));
    glBindVertexArray(buffers_.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vertices);
    // Each call replaces the buffer's whole store, so earlier draws still waiting on the GPU keep
    // the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 4));
}

}  // namespace wl::gl
