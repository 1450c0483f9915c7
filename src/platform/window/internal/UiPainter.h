#pragma once
// Draws the shown canvases in screen space: images, raw images, buttons in their states and
// texts, with the engine's rects, back to front as the UI hits them. Platform sources only;
// needs a current OpenGL 3.3 context.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/window/internal/FontAtlas.h"
#include "platform/window/internal/GlProgram.h"
#include "platform/window/internal/PictureTextures.h"

namespace wl {
class Button;
class GameObject;
class Image;
class Text;
struct Texture;
class UIRect;
}

namespace wl::gl {

// Where the pointer is, so that the button under it looks hovered or pressed.
struct PointerLook {
    Vec2 position;
    bool inside = false;  // over the game's screen
    bool held = false;
};

class UiPainter {
public:
    UiPainter(const FontAtlas& font, PictureTextures& pictures);
    // Into the current viewport, which shows the whole logical screen.
    void draw(const PointerLook& pointer);
    // A filled rectangle (pixels, origin bottom-left), for the window's own overlays.
    void fill(Vec2 low, Vec2 high, Color color);
    // One or more lines in the rect, aligned as Text::alignment (0 upper left .. 8 lower right).
    void write(const std::string& text, float pixelSize, Vec2 low, Vec2 high, int alignment, Color color);
    // The look of the logical screen; call before fill and write.
    void begin();

private:
    enum class Mode { flat, text, picture };
    void drawObject(GameObject& object, const GameObject* hovered, const PointerLook& pointer);
    // An image's filled part: its texture's picture tinted by `color`, or a flat fill without one.
    void paintFilled(const Image& image, Vec2 low, Vec2 high, Color color);
    void quads(const std::vector<GlyphQuad>& glyphs, Color color, Mode mode);
    // Binds the picture the next picture-mode triangles show (none for 0).
    void usePicture(GLuint picture);
    // Triangles of (x, y, u, v) corners.
    void triangles(const std::vector<float>& corners, Color color, Mode mode);

    const FontAtlas& font_;
    PictureTextures& pictures_;
    Program program_;
    MeshBuffers buffers_;
};

// The tint a button puts on its object's graphic: normal, hover, pressed or disabled.
Color buttonTint(const Button& button, bool hovered, bool held);

}  // namespace wl::gl
