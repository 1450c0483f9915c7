#pragma once
// Picture bytes made in the test, so that no binary files need to be kept.
#include <string>
#include <vector>

namespace wl::test {

// `pixels` holds `channels` bytes per pixel, rows from the top.
std::string encodePng(int width, int height, int channels, const std::vector<unsigned char>& pixels);
std::string encodeJpeg(int width, int height, int channels, const std::vector<unsigned char>& pixels);

// Pixels for a width x height picture in one colour; `pixel` has one byte per channel.
std::vector<unsigned char> filled(int width, int height, const std::vector<unsigned char>& pixel);

}  // namespace wl::test
