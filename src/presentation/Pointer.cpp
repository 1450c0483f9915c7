#include "presentation/Pointer.h"

#include <algorithm>

namespace wl {

WL_REGISTER_COMPONENT(Pointer);

namespace {
constexpr float kHalfPeriod = 0.5f;  // seconds of game time per end
}

void Pointer::Start() {
    temp = finalPosition;
    Invoke("ResetPosition", kHalfPeriod);
}

void Pointer::ResetPosition() {
    temp = isUp ? finalPosition : initPosition;
    isUp = !isUp;
    Invoke("ResetPosition", kHalfPeriod);
}

// Covers the fraction of the remaining way that the frame lasts in seconds.
void Pointer::Update() {
    const Vec3 at = transform().localPosition();
    transform().setLocalPosition(at + (temp - at) * std::min(1.0f, std::max(0.0f, Time::deltaTime())));
}

}  // namespace wl
