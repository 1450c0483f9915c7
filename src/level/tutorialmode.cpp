#include "level/tutorialmode.h"

#include "level/SavedKeys.h"
#include "platform/Registry.h"
#include "platform/StoredSettings.h"

namespace wl {

void tutorialmode::Start() { tutorial->SetActive(StoredSettings::GetInt(SavedKeys::Tutorial) == 0); }

WL_REGISTER_COMPONENT(tutorialmode);

}  // namespace wl
