#pragma once
// What the fuzz targets share: the input as text, a scratch folder of the target's own, and a
// silent log (a fuzz run tries millions of inputs; their error lines would only slow it down).
#include <cstddef>
#include <cstdint>
#include <string>

namespace wl::fuzz {

inline std::string asText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Turns the console log off; call it from LLVMFuzzerInitialize.
void silenceLog();

// A folder that lives as long as the fuzz run; removed with everything in it at exit.
const std::string& scratchFolder();

// Writes `text` to `path` whole, replacing what was there.
void writeFile(const std::string& path, const std::string& text);

// The shipped content folder.
std::string contentFolder();

}  // namespace wl::fuzz
