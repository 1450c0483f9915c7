#include "presentation/OrbitPlayer.h"

#include "frontend/modeon.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(OrbitPlayer);

namespace {
constexpr int kOwnerMode = 1;
// Where the camera starts, from the circled character.
constexpr Vec3 kGirlStart{0, 5, 4};
constexpr Vec3 kKittenStart{0, 2, 2};
}  // namespace

void OrbitPlayer::Start() {
    bool owner = modeon::mod == kOwnerMode;
    player = owner ? girl : kitten;
    transform().setPosition(player->position() + (owner ? kGirlStart : kKittenStart));
}

// About the world's vertical axis through the character, keeping the camera's height.
void OrbitPlayer::Update() {
    Vec3 centre = player->position();
    Quat turn = Quat::angleAxis(turnSpeed * Time::deltaTime(), Vec3::up());
    transform().setPosition(centre + turn * (transform().position() - centre));
    transform().LookAt(centre + offset);
}

}  // namespace wl
