// The running scene's navigation mesh: built from the static colliders once a scene's objects
// have woken, gone with the process state.
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/internal/PhysicsScene.h"

namespace wl {
namespace {

class NavigationModule final : public EngineModule {
public:
    NavigationModule() { Engine::addModule(*this); }
    const NavMesh& mesh() const { return mesh_; }

    void sceneLoaded() override {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        PhysicsScene::get().world().staticTriangles(vertices, indices);
        mesh_.clear();
        if (!indices.empty()) mesh_.build(vertices, indices);
    }
    void reset() override { mesh_.clear(); }

private:
    NavMesh mesh_;
};

NavigationModule module;

}  // namespace

NavMesh::Path Navigation::findPath(Vec3 from, Vec3 to) {
    return module.mesh().ready() ? module.mesh().findPath(from, to) : NavMesh::Path{};
}

std::optional<Vec3> Navigation::closestPoint(Vec3 p) {
    return module.mesh().ready() ? module.mesh().closestPoint(p) : std::nullopt;
}

bool Navigation::hasMesh() { return module.mesh().ready(); }

}  // namespace wl
