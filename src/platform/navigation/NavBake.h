#pragma once
// A navigation mesh baked with the content: the Detour tile and a digest of the static
// triangles and settings it was built from, so that a changed scene is noticed at load.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace wl::NavBake {

std::uint64_t digestOf(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                       const NavBuildSettings& settings);

struct Stored {
    std::uint64_t digest = 0;
    std::vector<unsigned char> tile;
};
// The bake at `path`; nullopt when the file is missing, truncated or damaged.
std::optional<Stored> read(const std::string& path);
bool write(const std::string& path, const Stored& bake);

}  // namespace wl::NavBake
