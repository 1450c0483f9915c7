/*
 * Reads and replaces the triangle lists of submeshes, and builds a cube from six face descriptions
 * through the same SetTriangles call.
 */
#include "platform/core/Mesh.h"

#include "platform/core/Errors.h"

namespace wl {

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // A negative number converts to a huge unsigned one, so the single range test rejects it too.
    const auto index = static_cast<std::size_t>(submesh);
    if (index >= submeshes.size()) throw IndexOutOfRange(index, submeshes.size());
    return submeshes[index];
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
    // Must come before the conversion, or a negative number would ask resize for an enormous list.
    // Submeshes skipped over by the resize start out empty.
    if (submesh < 0) throw IndexOutOfRange(static_cast<std::size_t>(submesh), submeshes.size());
    const auto index = static_cast<std::size_t>(submesh);
    if (index >= submeshes.size()) submeshes.resize(index + 1);
    submeshes[index] = std::move(triangles);
}

Mesh Mesh::cube() {
    struct Face {
        Vec3 normal, right, up;
    };
    const Face faces[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Mesh mesh;
    mesh.primitive = "cube";
    std::vector<int> triangles;
    for (const Face& f : faces) {  // right x up = normal, so each face winds counter-clockwise from outside
        // Corners are not shared between faces, since each needs its own normal. The second face
        // starts at vertex 4 and adds triangles 4, 5, 6 and 4, 6, 7.
        const int first = static_cast<int>(mesh.vertices.size());
        for (Vec2 c : corners) {
            mesh.vertices.push_back(f.normal * 0.5f + f.right * (c.x - 0.5f) + f.up * (c.y - 0.5f));
            mesh.normals.push_back(f.normal);
            mesh.uv.push_back(c);
        }
        for (int corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + corner);
    }
    mesh.SetTriangles(std::move(triangles), 0);
    return mesh;
}

}  // namespace wl
