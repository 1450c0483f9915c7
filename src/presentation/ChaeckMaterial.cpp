/*
 * Reads the material once, at start, so a later change is not logged; the object must have a
 * SkinnedMeshRenderer.
 */
#include "presentation/ChaeckMaterial.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/media/Renderer.h"

namespace wl {

WL_REGISTER_COMPONENT(ChaeckMaterial);

void ChaeckMaterial::Start() {
    MaterialInstance& worn = Ref<SkinnedMeshRenderer>(GetComponent<SkinnedMeshRenderer>())->material();
    Debug::Log("Cat Matirial " + worn.name);
    Debug::Log("Cat Textures " + worn.mainTexture);
}

}  // namespace wl
