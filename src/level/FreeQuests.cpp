/*
 * Sets one hint text, for quest 4; other ids leave the notice as it was.
 */
#include "level/FreeQuests.h"

namespace wl {

void FreeQuests::StartFreeQuest(int quest) {
    if (quest != 4) return;
    Ref<Text> hint = sideNotifier->GetComponentInChildren<Text>();
    hint->text = "Go Sleep to get Baby Wolf";
}

WL_REGISTER_COMPONENT(FreeQuests);

}  // namespace wl
