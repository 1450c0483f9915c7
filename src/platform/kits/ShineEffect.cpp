/*
 * Turns unscaled time since enabling into a repeating sweep position.
 */
#include "platform/kits/ShineEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(ShineEffect);

void ShineEffect::OnEnable() { clock_ = 0; }

void ShineEffect::Update() { clock_ += Time::unscaledDeltaTime(); }

float ShineEffect::sweepPosition() const {
    if (!isActiveAndEnabled() || duration <= 0) return -1;
    float period = duration + std::max(0.0f, pause);
    // With duration 1 and pause 1, clock 2.5 wraps to 0.5, mid-sweep; 1.5 falls in the pause.
    float t = std::fmod(clock_, period);
    return t < duration ? t / duration : -1;
}

}  // namespace wl
