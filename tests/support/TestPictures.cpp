/*
 * Makes PNG and JPEG bytes in memory from raw pixel arrays, with the stb writer compiled in here
 * and its functions kept static to this source.
 */
#include "support/TestPictures.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace wl::test {
namespace {

// stb may deliver one picture in several chunks, so each is added to the string rather than
// replacing it.
void append(void* bytes, void* data, int size) { static_cast<std::string*>(bytes)->append(static_cast<char*>(data), size); }

}  // namespace

std::string encodePng(int width, int height, int channels, const std::vector<unsigned char>& pixels) {
    std::string bytes;
    // Rows are tightly packed: 320 pixels of 4 channels make a stride of 1280 bytes.
    stbi_write_png_to_func(append, &bytes, width, height, channels, pixels.data(), width * channels);
    return bytes;
}

std::string encodeJpeg(int width, int height, int channels, const std::vector<unsigned char>& pixels) {
    std::string bytes;
    stbi_write_jpg_to_func(append, &bytes, width, height, channels, pixels.data(), 95);
    return bytes;
}

std::vector<unsigned char> filled(int width, int height, const std::vector<unsigned char>& pixel) {
    std::vector<unsigned char> pixels;
    pixels.reserve(std::size_t(width) * height * pixel.size());
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return pixels;
}

}  // namespace wl::test
