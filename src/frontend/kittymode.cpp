#include "frontend/kittymode.h"

namespace wl {

// The hint goes even when the level is refused.
void kittymode::setLevel(int selectedLevel) {
    lvlBoarding->SetActive(false);
    LevelList::setLevel(selectedLevel);
}

WL_REGISTER_COMPONENT(kittymode);

}  // namespace wl
