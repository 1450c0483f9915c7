/*
 * Stores a baked navigation tile on disk behind a fixed header and reads it back. The digest in
 * the header is the caller's fingerprint of triangles and settings and is returned without being
 * judged here, while the checksum covers the tile bytes and is verified on reading. The header is
 * written as raw memory, so its field order and sizes are the file format.
 */
#include "platform/navigation/NavBake.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wl::NavBake {
namespace {

constexpr std::array<char, 8> kMagic{'W', 'L', 'N', 'A', 'V', 'B', 'K', '1'};

// FNV-1a over raw bytes: cheap, and any changed coordinate changes it.
class Digest {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void addValue(const T& v) {
        // Hashes the bit pattern, so 0.0 and -0.0 count as different values.
        add(&v, sizeof v);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

std::uint64_t checksumOf(const std::vector<unsigned char>& tile) {
    Digest d;
    d.add(tile.data(), tile.size());
    return d.value();
}

struct Header {
    std::array<char, 8> magic;
    std::uint64_t digest;
    std::uint64_t tileSize;
    std::uint64_t tileChecksum;
};

}  // namespace

std::uint64_t digestOf(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                       const NavBuildSettings& s) {
    Digest d;
    // Goes coordinate by coordinate, so the digest depends on the three floats and not on how Vec3
    // is laid out.
    for (const Vec3& v : vertices) {
        d.addValue(v.x);
        d.addValue(v.y);
        d.addValue(v.z);
    }
    d.add(indices.data(), indices.size() * sizeof(int));
    // The order is part of the digest: swapping two settings here makes existing bakes look stale.
    for (float f : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlopeDegrees})
        d.addValue(f);
    return d.value();
}

std::optional<Stored> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic) return std::nullopt;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, so a damaged length cannot ask for a huge one. With
    // the 32-byte header, a file of 1032 bytes must announce a tile of 1000.
    if (ec || header.tileSize != fileSize - sizeof header) return std::nullopt;
    Stored bake{header.digest, std::vector<unsigned char>(header.tileSize)};
    if (!in.read(reinterpret_cast<char*>(bake.tile.data()), static_cast<std::streamsize>(bake.tile.size())) ||
        checksumOf(bake.tile) != header.tileChecksum)
        return std::nullopt;
    return bake;
}

bool write(const std::string& path, const Stored& bake) {
    const Header header{kMagic, bake.digest, bake.tile.size(), checksumOf(bake.tile)};
    // Written aside and renamed, so a reader never sees half a bake.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(bake.tile.data()), static_cast<std::streamsize>(bake.tile.size()));
        if (!out.flush()) return false;
    }
    std::error_code renamed, ignored;
    std::filesystem::rename(partial, path, renamed);
    // A failed rename leaves an earlier bake at `path` as it was.
    if (renamed) std::filesystem::remove(partial, ignored);
    return !renamed;
}

}  // namespace wl::NavBake
