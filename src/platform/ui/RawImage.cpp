/*
 * Registers RawImage and fits its object's rect to the texture.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/Registry.h"
#include "platform/ui/UIRect.h"

namespace wl {

WL_REGISTER_COMPONENT(RawImage);

void RawImage::SetNativeSize() {
    const Texture& picture = *texture;
    // Only the size is written; the position is left alone.
    UIRect::on(gameObject()).sizeDelta = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

}  // namespace wl
