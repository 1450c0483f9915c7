/*
 * Freezes the object's body, spawns the burst and, 1.5 seconds later, exchanges the two models and
 * frees the body, all in one coroutine that switchrobo starts.
 */
#include "interactions/playerparking.h"

#include "platform/core/Registry.h"

#include "platform/physics/Rigidbody.h"

namespace wl {

WL_REGISTER_COMPONENT(playerparking);

namespace {
constexpr float kBurstSeconds = 1.5f;

Rigidbody& bodyOf(Component& owner) {
    auto* body = owner.GetComponent<Rigidbody>();
    if (!body) throw EmptyReference(Rigidbody::kTypeName);
    return *body;
}
}  // namespace

void playerparking::switchrobo() { StartCoroutine(swap()); }

Routine playerparking::swap() {
    bodyOf(*this).constraints = RigidbodyConstraints::FreezeAll;
    Instantiate(*particlers, target->transform().position(), target->transform().rotation());
    co_await Seconds(kBurstSeconds);
    car->SetActive(false);
    robo->SetActive(true);
    // None clears every constraint, including those the body had before the swap.
    bodyOf(*this).constraints = RigidbodyConstraints::None;
}

}  // namespace wl
