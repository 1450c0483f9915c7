/*
 * Alternates between two steps that share two fields: Update applies a random opaque colour when
 * changeColor is set, and otherwise starts a wait whose end sets the flag again.
 */
#include "presentation/lightcolorchnage.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/media/Light.h"

namespace wl {

WL_REGISTER_COMPONENT(lightcolorchnage);

namespace {
constexpr float kColourWait = 0.5f;

float channel() { return static_cast<float>(Random::Range(0, 255)) / 255.0f; }
}  // namespace

void lightcolorchnage::Update() {
    if (changeColor) {
        changeColor = false;
        float red = channel();
        float green = channel();
        float blue = channel();
        buttonLight->color = Color{red, green, blue, 1};
    } else if (calculation == 0) {
        // Set before the coroutine starts, so frames during the wait do not start another.
        calculation = 1;
        StartCoroutine(colourWait());
    }
}

Routine lightcolorchnage::colourWait() {
    co_await Seconds(kColourWait);
    calculation = 0;
    changeColor = true;
}

}  // namespace wl
