#pragma once
// Pictures downloaded or read as bytes, decoded to 8-bit RGBA.
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4 bytes, rows from the top
};

// Neither side may be longer: a hostile picture cannot make us allocate much.
constexpr int kMaxPictureSide = 4096;

// Decodes PNG or JPEG bytes. Anything else, corrupt bytes or a picture larger than
// kMaxPictureSide give nullopt and, when `error` is given, a readable reason.
std::optional<Picture> decodePicture(const std::string& bytes, std::string* error);

}  // namespace wl
