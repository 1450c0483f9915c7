/*
 * Start must find a renderer for Update to use; the vertical scale then swings between -0.1 and
 * 0.1 while the horizontal one stays 0.
 */
#include "presentation/MaterialTIllingChanger.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/media/Renderer.h"

namespace wl {

WL_REGISTER_COMPONENT(MaterialTIllingChanger);

void MaterialTIllingChanger::Start() {
    rend = GetComponent<Renderer>();
    startTime = Time::time();
}

void MaterialTIllingChanger::Update() {
    const double t = Time::time() - startTime;
    rend->material().textureScale = {0, 0.1f * static_cast<float>(std::sin(t))};
}

}  // namespace wl
