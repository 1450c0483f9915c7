#include "platform/net/Picture.h"

#include <climits>
#include <cstdlib>
#include <cstdint>
#include <string_view>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb_image does not clear its decoder state: a JPEG that uses a table it never defines would read
// what the memory held before (and decode differently, or out of bounds, each time). Cleared
// memory makes such a table empty, which decodes the same every time.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC std::realloc
#define STBI_FREE std::free
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace wl {
namespace {

std::optional<Picture> refuse(std::string* error, const std::string& why) {
    if (error) *error = "cannot decode picture: " + why;
    return std::nullopt;
}

// stb_image as Debian ships it writes past its Huffman tables when a JPEG's table declares more
// than 256 codes. Every table it could read in a JPEG (which starts with FF) starts right after
// the bytes FF C4 (its marker), so each such place is read as stb_image reads it (bytes past the
// end read as 0) and a picture with a table that is too large is refused before stb_image sees it.
bool huffmanTablesFit(const std::string& bytes) {
    if (bytes.front() != '\xff') return true;
    auto byteAt = [&bytes](std::size_t i) -> unsigned { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    constexpr unsigned kMaxCodes = 256;
    for (std::size_t marker = bytes.find("\xff\xc4"); marker != std::string::npos;
         marker = bytes.find("\xff\xc4", marker + 1)) {
        std::size_t at = marker + 2;
        long left = static_cast<long>(byteAt(at) << 8 | byteAt(at + 1)) - 2;
        at += 2;
        while (left > 0 && at < bytes.size()) {
            const unsigned tableClass = byteAt(at) >> 4, tableId = byteAt(at) & 15;
            if (tableClass > 1 || tableId > 3) break;  // stb_image stops there too
            unsigned codes = 0;
            for (std::size_t i = 1; i <= 16; ++i) codes += byteAt(at + i);
            if (codes > kMaxCodes) return false;
            at += 17 + codes;
            left -= static_cast<long>(17 + codes);
        }
    }
    return true;
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// stb_image walks a PNG chunk by chunk (length, type, data, checksum) and trusts each length: it
// grows its buffer for an IDAT chunk's data before it reads it, so a chunk claiming a gigabyte in
// a file of a few bytes costs a gigabyte, and an empty first IDAT chunk is copied from a null
// pointer, which is undefined. The chunks are walked the same way first, up to IEND, where it
// stops; "" when stb_image may read them.
std::string pngChunkProblem(const std::string& bytes) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.compare(0, kSignature.size(), kSignature) != 0) return "";
    bool seenImageData = false;
    for (std::size_t at = kSignature.size(); at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type(bytes.data() + at + 4, 4);
        if (type == "IEND") return "";
        if (length > bytes.size() - at - 8) return "a PNG chunk claims more bytes than the picture has";
        if (type == "IDAT") {
            if (length == 0 && !seenImageData) return "the first IDAT chunk of the PNG is empty";
            seenImageData = true;
        }
        at += 12 + std::size_t(length);
    }
    return "";
}

}  // namespace

std::optional<Picture> decodePicture(const std::string& bytes, std::string* error) {
    if (bytes.empty()) return refuse(error, "no bytes");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse(error, "too many bytes");
    if (!huffmanTablesFit(bytes)) return refuse(error, "a JPEG Huffman table holds more than 256 codes");
    if (const std::string problem = pngChunkProblem(bytes); !problem.empty()) return refuse(error, problem);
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
