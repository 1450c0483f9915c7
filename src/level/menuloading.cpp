#include "level/menuloading.h"

#include "frontend/menumanger.h"
#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// Counts frames, not seconds: from empty the bar is full after about 100 frames.
void menuloading::Update() {
    if (fil->fillAmount() != 1) fil->setFillAmount(fil->fillAmount() + 0.01f);
    if (fil->fillAmount() != 1) return;
    gameObject().SetActive(false);
    if (StoredSettings::GetInt(SavedKeys::Tutorial) == 0) menumanger::inst->playonboarding->SetActive(true);
}

WL_REGISTER_COMPONENT(menuloading);

}  // namespace wl
