// The picture decoder over any bytes: what it returns must be a whole picture within its bounds.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/net/Picture.h"

using namespace wl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<Picture> picture = decodePicture(fuzz::asText(data, size), &error);
    if (!picture) return 0;
    const bool whole = picture->width > 0 && picture->height > 0 && picture->width <= kMaxPictureSide &&
                       picture->height <= kMaxPictureSide &&
                       picture->rgba.size() == std::size_t(picture->width) * std::size_t(picture->height) * 4;
    if (!whole) std::abort();
    return 0;
}
