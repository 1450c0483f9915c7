/*
 * Plays a clip through an audio source that must be assigned beforehand.
 */
#include "frontend/clicksound.h"

namespace wl {

void clicksound::clickss() { asss->PlayOneShot(acc, 1); }

WL_REGISTER_COMPONENT(clicksound);

}  // namespace wl
