#include "presentation/cameradistancset.h"

#include "frontend/modeon.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(cameradistancset);

namespace {
constexpr int kOwnerMode = 1;
constexpr int kMother = 0;  // index into `pa` and `pa1`
constexpr int kCat = 1;
}  // namespace

// The owner mode follows the mother at the camera's own pitch; every other mode follows the cat.
void cameradistancset::Start() {
    if (modeon::mod == kOwnerMode) {
        mb->receiver = pa[kMother];
        uc->output = pa1[kMother];
        vc->target = mom;
        vc->distance = 3.8f;
        vc->height = 2.1f;
    } else {
        uc->output = pa1[kCat];
        mb->receiver = pa[kCat];
        vc->target = cat;
        vc->Angle = 23;
        vc->distance = 3.0f;
        vc->height = 1.2f;
    }
}

}  // namespace wl
