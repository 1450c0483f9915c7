/*
 * Decodes picture files into OpenGL textures and caches them by file name. The method of answers
 * from loaded_ and calls load only for a name it has not met. A failure is cached as 0 just like a
 * success, so a bad file is not read again on every frame. The ids stay owned by this object: they
 * end with it, and its destructor needs the context current.
 */
#include "platform/window/internal/PictureTextures.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/net/Picture.h"
#include "platform/scene/AssetDatabase.h"

namespace wl::gl {
namespace {

// Files are named relative to the content folder, the one the asset list came from; a name
// that climbs out of it is refused.
std::optional<std::filesystem::path> contentFile(const std::string& file) {
    const std::filesystem::path name(file);
    // Normalizing folds inner steps first: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused.
    if (name.is_absolute() || name.lexically_normal().string().rfind("..", 0) == 0) return std::nullopt;
    return std::filesystem::path(AssetDatabase::path()).parent_path() / name;
}

}  // namespace

PictureTextures::~PictureTextures() {
    for (const auto& [file, id] : loaded_)
        if (id) glDeleteTextures(1, &id);
}

GLuint PictureTextures::of(const Texture& texture) {
    if (texture.file.empty()) return 0;
    auto found = loaded_.find(texture.file);
    if (found == loaded_.end()) found = loaded_.emplace(texture.file, load(texture.file)).first;
    return found->second;
}

GLuint PictureTextures::load(const std::string& file) {
    std::optional<std::filesystem::path> path = contentFile(file);
    if (!path) {
        Debug::LogError("texture file \"" + file + "\" is outside the content folder; drawn flat");
        return 0;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string why = "cannot be read";
    // If the file did not open, the decoder is not called and why keeps its first text; otherwise
    // the decoder may put its own reason there.
    std::optional<Picture> picture = in ? decodePicture(bytes.str(), &why) : std::nullopt;
    if (!picture) {
        Debug::LogError("texture file \"" + file + "\": " + why + "; drawn flat");
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Makes GL read the rows as following each other without padding, whatever alignment an
    // earlier upload left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The world tiles pictures far into the distance (its own sampler reads these levels).
    glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

}  // namespace wl::gl
