#include "presentation/Animationtexture.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/media/Renderer.h"

namespace wl {

WL_REGISTER_COMPONENT(Animationtexture);

namespace {
// A texture repeats every whole unit, so the offset is kept in [0, 1): the same look, and no
// precision lost as it would grow over hours of play.
float wrapped(float offset) {
    float w = offset - std::floor(offset);
    return w >= 1 ? 0 : w;
}
}  // namespace

void Animationtexture::LateUpdate() {
    const float dt = Time::deltaTime();
    uvOffset = {wrapped(uvOffset.x + Animationspeed.x * dt), wrapped(uvOffset.y + Animationspeed.y * dt)};
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer && renderer->enabled()) renderer->materials().at(0)->textureOffset = uvOffset;
}

}  // namespace wl
