#include "platform/net/Picture.h"

#include <climits>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace wl {
namespace {

std::optional<Picture> refuse(std::string* error, const std::string& why) {
    if (error) *error = "cannot decode picture: " + why;
    return std::nullopt;
}

}  // namespace

std::optional<Picture> decodePicture(const std::string& bytes, std::string* error) {
    if (bytes.empty()) return refuse(error, "no bytes");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse(error, "too many bytes");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    // Read the size first so that an oversized picture is refused before anything is allocated.
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return refuse(error, stbi_failure_reason());
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return refuse(error, std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                                 std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide));

    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) return refuse(error, stbi_failure_reason());
    Picture picture{width, height, std::vector<unsigned char>(pixels, pixels + std::size_t(width) * height * 4)};
    stbi_image_free(pixels);
    return picture;
}

}  // namespace wl
