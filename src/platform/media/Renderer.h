#pragma once
// Renderers as data: the materials a front end draws an object with. Reading material() gives
// this renderer its own copy of the shared material on first access, as engines do, so that
// changes stay on this renderer.
#include <cstddef>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mesh.h"
#include "platform/media/MaterialInstance.h"

namespace wl {

class Renderer : public Component {
public:
    List<AssetRef<Material>> sharedMaterials;
    template <class V>
    void visit(V& v) {
        FIELD(sharedMaterials);
    }

    // The first material's instance. An empty list or slot throws, like any authored reference.
    MaterialInstance& material() { return instance(0); }
    // Every slot's instance, made where missing; the pointers stay valid until SetMaterial.
    std::vector<MaterialInstance*> materials();
    // Replaces the shared material of slot `index` (inside the list); its instance, if any, goes.
    void SetMaterial(std::size_t index, AssetRef<Material> shared);

    bool hasInstance(std::size_t index) const { return instances_.contains(index); }
    // What a front end draws for the slot: its instance, or else the shared material as it is.
    MaterialInstance shownMaterial(std::size_t index) const;

private:
    MaterialInstance& instance(std::size_t index);

    std::map<std::size_t, MaterialInstance> instances_;  // by slot, made on first access
};

class MeshRenderer final : public Renderer {
    WL_COMPONENT(MeshRenderer)
};

// Draws its own mesh, deformed by the model's bones.
class SkinnedMeshRenderer final : public Renderer {
    WL_COMPONENT(SkinnedMeshRenderer)
public:
    AssetRef<Mesh> sharedMesh;
    template <class V>
    void visit(V& v) {
        Renderer::visit(v);
        FIELD(sharedMesh);
    }
};

}  // namespace wl
