#pragma once
// The running scene's navigation mesh. It is read from the scene's bake when one exists for the
// scene's static colliders as they are at load, and built from them otherwise.
#include <optional>
#include <string>

#include "platform/navigation/NavMesh.h"

namespace wl::Navigation {

// A path over the running scene's navigation mesh (empty when there is none).
NavMesh::Path findPath(Vec3 from, Vec3 to);
std::optional<Vec3> closestPoint(Vec3 p);
bool hasMesh();

// Where bakes live (NAME.navmesh for scene NAME); empty: every load builds its mesh.
void setBakeDirectory(const std::string& directory);
const std::string& bakeDirectory();

enum class MeshSource { None, Built, Baked };
struct MeshOrigin {
    MeshSource source = MeshSource::None;
    bool staleBake = false;  // a bake exists for this scene but was made from other colliders
    std::string buildFailure;  // why the scene's static colliders gave no mesh; empty when they did
};
MeshOrigin meshOrigin();

// Writes the running scene's mesh as its bake unless the mesh came from an up-to-date one.
// Returns false (with one error line) when the file cannot be written.
bool bakeRunningScene();

}  // namespace wl::Navigation
