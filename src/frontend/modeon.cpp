#include "frontend/modeon.h"

#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/ProcessState.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// The game mode is not stored: every launch starts in the kitten mode.
static const ProcessField resetProcessFields([] { modeon::mod = 0; });

namespace {
void clearLevelListFlags() {
    QuestManager::parkmode = false;
    QuestManager::kitenmode = false;
    QuestManager::ownermode = false;
}
}  // namespace

// The level's restart leaves one flag set for the menu page to reopen. Each level-list case
// clears all three level-list flags, so at most one of them acts; none changes the game mode.
void modeon::Start() {
    if (QuestManager::kitenmode) reopenLevelList("kittentrue", kitymode);
    if (QuestManager::ownermode) reopenLevelList("ownertrue", ownermode);
    if (QuestManager::parkmode) reopenLevelList("park", parkmode);
    if (QuestManager::openmode) reopenModeSelection();
}

void modeon::reopenLevelList(const char* logLine, const Ref<GameObject>& list) {
    Debug::Log(logLine);
    m->SetActive(true);
    clearLevelListFlags();
    menu->SetActive(false);
    list->SetActive(true);
}

void modeon::reopenModeSelection() {
    Debug::Log("park2");
    menu->SetActive(false);
    QuestManager::openmode = false;
    // Nothing in the game writes "RemoteValue", so players see the second panel.
    if (StoredSettings::GetString(SavedKeys::RemoteValue) == "True")
        modeselection->SetActive(true);
    else
        modeSelection2->SetActive(true);
}

void modeon::modeselc(int m) {
    StartCoroutine(Waitonlevel1());
    mod = m;
    switch (m) {
        case 0: Debug::Log("its mode 1"); break;
        case 1: Debug::Log("its mode 2"); break;
        case 2: Debug::Log("its mode 3"); break;
        default: break;
    }
}

Routine modeon::Waitonlevel1() {
    co_await Seconds(0.1f);
    LevelONboarding->SetActive(StoredSettings::GetInt(SavedKeys::Tutorial) == 0);
}

WL_REGISTER_COMPONENT(modeon);

}  // namespace wl
