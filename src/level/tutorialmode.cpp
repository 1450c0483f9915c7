/*
 * Shows or hides the tutorial object once, at start, by the stored tutorial flag.
 */
#include "level/tutorialmode.h"

#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/store/StoredSettings.h"

namespace wl {

void tutorialmode::Start() { tutorial->SetActive(StoredSettings::GetInt(SavedKeys::Tutorial) == 0); }

WL_REGISTER_COMPONENT(tutorialmode);

}  // namespace wl
