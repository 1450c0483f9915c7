/*
 * Keeps its own running Euler angles and writes them back every frame, so a turn made by other
 * code is overwritten.
 */
#include "presentation/Rotate.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace wl {

WL_REGISTER_COMPONENT(Rotate);

namespace {
constexpr float kSpin = 100;  // degrees per second
}  // namespace

void Rotate::Start() { angle = transform().rotation().eulerAngles(); }

void Rotate::Update() {
    angle.y += kSpin * Time::deltaTime();
    transform().setEulerAngles(angle);
}

}  // namespace wl
