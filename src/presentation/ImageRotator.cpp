/*
 * Adds up the z angle in its own field and writes all three angles, which holds x and y at 0.
 */
#include "presentation/ImageRotator.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace wl {

WL_REGISTER_COMPONENT(ImageRotator);

void ImageRotator::Update() {
    rotationEuler += Vec3{0, 0, 1} * (MoveDirectionSpeed * Time::deltaTime());
    transform().setEulerAngles(rotationEuler);
}

}  // namespace wl
