#include "frontend/texturebtn.h"

#include <string>

#include "frontend/gameplay.h"
#include "platform/media/Renderer.h"

namespace wl {

namespace {
// The material is shared: every renderer of the scene drawn with it takes the new texture.
void retexture(const AssetRef<Material>& shared, const std::string& texture) {
    for (Renderer* renderer : FindObjectsOfType<Renderer>(true)) {
        std::vector<MaterialInstance*> slots;
        for (std::size_t i = 0; i < renderer->sharedMaterials.size(); ++i)
            if (renderer->sharedMaterials[i].get() == &*shared) {
                if (slots.empty()) slots = renderer->materials();
                slots[i]->mainTexture = texture;
            }
    }
}
}  // namespace

// A character without a texture of its own keeps the model as it is.
void texturebtn::Start() {
    if (gameplay::count < 0 || gameplay::count >= textlist.Length() || !textlist[gameplay::count]) return;
    retexture(mat, textlist[gameplay::count]->name);
}

WL_REGISTER_COMPONENT(texturebtn);

}  // namespace wl
