// The running scene's navigation mesh: read from the scene's bake, or built from the static
// colliders, once a scene's objects have woken; gone with the process state.
#include "platform/navigation/Navigation.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavBake.h"
#include "platform/physics/internal/PhysicsScene.h"

namespace wl {
namespace {

// Owns the one mesh that the Navigation functions query, together with where it came from and the
// digest of the triangles behind it. The three are reset together by clear().
class NavigationModule final : public EngineModule {
public:
    NavigationModule() { Engine::addModule(*this); }
    const NavMesh& mesh() const { return mesh_; }
    const Navigation::MeshOrigin& origin() const { return origin_; }
    std::string& bakeDirectory() { return bakeDirectory_; }

    void sceneLoaded() override {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        PhysicsScene::get().world().staticTriangles(vertices, indices);
        clear();
        if (indices.empty()) return;
        // Uses default settings, as the build below does; the two must agree, or a bake would be
        // matched against settings it was not built with.
        digest_ = NavBake::digestOf(vertices, indices, NavBuildSettings{});
        if (auto bake = bakeOfRunningScene()) {
            // The digest is compared first, so an outdated tile is not loaded. A matching tile
            // that fails to load falls through to a fresh build and is not reported as stale.
            if (bake->digest == digest_ && mesh_.load(bake->tile)) {
                origin_.source = Navigation::MeshSource::Baked;
                return;
            }
            origin_.staleBake = bake->digest != digest_;
        }
        if (mesh_.build(vertices, indices))
            origin_.source = Navigation::MeshSource::Built;
        else
            origin_.buildFailure = mesh_.failure();
    }
    void reset() override { clear(); }

    bool bake() {
        // Only a freshly built mesh needs writing. A mesh that came from a bake, or no mesh at
        // all, counts as success.
        if (origin_.source != Navigation::MeshSource::Built) return true;
        const std::string path = bakePath();
        if (path.empty() || !NavBake::write(path, {digest_, mesh_.tile()})) {
            Debug::LogError("Navigation: cannot write the bake " + (path.empty() ? std::string("(no folder)") : path));
            return false;
        }
        // The file now matches the mesh, so a second call writes nothing.
        origin_ = {Navigation::MeshSource::Baked, false, {}};
        return true;
    }

private:
    void clear() {
        mesh_.clear();
        origin_ = {};
        digest_ = 0;
    }
    // Folder "bakes" and scene "Harbor" give "bakes/Harbor.navmesh". An empty result means there
    // is nowhere to read or write.
    std::string bakePath() const {
        const std::string& scene = SceneManager::activeSceneName();
        if (bakeDirectory_.empty() || scene.empty()) return {};
        return bakeDirectory_ + "/" + scene + ".navmesh";
    }
    std::optional<NavBake::Stored> bakeOfRunningScene() const {
        const std::string path = bakePath();
        return path.empty() ? std::nullopt : NavBake::read(path);
    }

    NavMesh mesh_;
    Navigation::MeshOrigin origin_;
    std::uint64_t digest_ = 0;
    std::string bakeDirectory_;  // a setting of the program, kept across process resets
};

// Constructing this object registers the module with the engine.
NavigationModule module;

}  // namespace

// Without a mesh the path is empty and incomplete, the same answer as for a point off the mesh.
NavMesh::Path Navigation::findPath(Vec3 from, Vec3 to) {
    return module.mesh().ready() ? module.mesh().findPath(from, to) : NavMesh::Path{};
}

std::optional<Vec3> Navigation::closestPoint(Vec3 p) {
    return module.mesh().ready() ? module.mesh().closestPoint(p) : std::nullopt;
}

bool Navigation::hasMesh() { return module.mesh().ready(); }
void Navigation::setBakeDirectory(const std::string& directory) { module.bakeDirectory() = directory; }
const std::string& Navigation::bakeDirectory() { return module.bakeDirectory(); }
Navigation::MeshOrigin Navigation::meshOrigin() { return module.origin(); }
bool Navigation::bakeRunningScene() { return module.bake(); }

}  // namespace wl
