#pragma once
// The picture files that texture assets name, read from the content folder once and kept as
// OpenGL textures. Platform sources only; needs a current OpenGL context.
#include <epoxy/gl.h>

#include <map>
#include <string>

namespace wl {
struct Texture;
}

namespace wl::gl {

class PictureTextures {
public:
    PictureTextures() = default;
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The texture's picture, or 0 when it names no file or the file cannot be used (said once,
    // as an error line; the asset is then drawn in its flat colour).
    GLuint of(const Texture& texture);

private:
    GLuint load(const std::string& file);
    std::map<std::string, GLuint> loaded_;
};

}  // namespace wl::gl
