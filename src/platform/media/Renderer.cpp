/*
 * Gives a material slot its own changeable copy on first request; until then the slot shows the
 * shared material.
 */
#include "platform/media/Renderer.h"

#include "platform/core/Registry.h"

namespace wl {

MaterialInstance& Renderer::instance(std::size_t index) {
    if (auto it = instances_.find(index); it != instances_.end()) return it->second;
    return instances_.emplace(index, MaterialInstance::of(*sharedMaterials.at(index))).first->second;
}

std::vector<MaterialInstance*> Renderer::materials() {
    std::vector<MaterialInstance*> all;
    // Creates a copy for every slot, including those not yet changed.
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) all.push_back(&instance(i));
    return all;
}

void Renderer::SetMaterial(std::size_t index, AssetRef<Material> shared) {
    sharedMaterials.at(index) = std::move(shared);
    // Drops the old copy and its changes, which would otherwise hide the new material.
    instances_.erase(index);
}

MaterialInstance Renderer::shownMaterial(std::size_t index) const {
    if (auto it = instances_.find(index); it != instances_.end()) return it->second;
    // Builds a temporary, so reading creates no stored copy.
    return MaterialInstance::of(*sharedMaterials.at(index));
}

WL_REGISTER_COMPONENT(MeshRenderer);
WL_REGISTER_COMPONENT(SkinnedMeshRenderer);

}  // namespace wl
