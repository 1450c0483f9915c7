#pragma once
// Triangle meshes as data: per-vertex positions, normals and first UVs, and one triangle index
// list per submesh (a submesh is drawn with the renderer's material of the same number). Meshes
// come from the asset list or are built at run time.
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace wl {

struct Mesh final : Asset {
    static constexpr const char* kTypeName = "Mesh";
    std::string primitive;  // in the asset list: "cube" builds the unit cube
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // empty, or one per vertex
    std::vector<Vec2> uv;       // empty, or one per vertex
    std::vector<std::vector<int>> submeshes;

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    // The index list of a submesh; a number outside the list throws, as an authored list does.
    const std::vector<int>& GetTriangles(int submesh) const;
    // Replaces a submesh's index list, adding submeshes up to it where needed.
    void SetTriangles(std::vector<int> triangles, int submesh);

    // A unit cube about the origin: 24 vertices (4 per face, with the face's normal), 12 triangles.
    static Mesh cube();
};

}  // namespace wl
