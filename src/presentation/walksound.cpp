#include "presentation/walksound.h"

#include "platform/core/Registry.h"
#include "platform/media/AudioSource.h"

namespace wl {

WL_REGISTER_COMPONENT(walksound);

// From the start of the step, even while the previous one still sounds.
void walksound::walksoundd() {
    AudioSource& source = *a;
    source.Stop();
    source.Play();
}

}  // namespace wl
