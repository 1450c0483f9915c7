/*
 * Turns a finished rewarded video into game effects by reading and clearing static flags of the
 * level, video and gameplay classes, and by writing integers to the stored settings. The panel and
 * coin calls consume their flag, so repeating them without a new request changes nothing. Raising
 * progress looks at no flag: it finds the key, computes the new value and writes it, and a quest
 * without a key leaves the store untouched.
 */
#include "ads/LevelSkip.h"

#include <algorithm>

#include "ads/MediationManager.h"
#include "frontend/gameplay.h"
#include "frontend/watchvideo.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"

namespace wl {

namespace {
constexpr int kLevelsPerMode = 5;
}

void LevelSkip::dropUnlessLevelIsLive() {
    const bool pending = QuestManager::pausefailSkip || watchvideo::skiplevel;
    if (!pending || QuestManager::instance) return;
    QuestManager::pausefailSkip = false;
    watchvideo::skiplevel = false;
    Debug::Log("Level skip dropped: no level is running");
}

void LevelSkip::completePanelSkip() {
    dropUnlessLevelIsLive();
    if (!QuestManager::pausefailSkip) return;
    // The check above ran after dropUnlessLevelIsLive, so a flag still set here means the instance
    // exists.
    QuestManager::instance->skipProgression();
    QuestManager::pausefailSkip = false;
    SceneManager::LoadScene("MainMenu");
    if (MediationManager* facade = MediationManager::Instance.get()) facade->HideNativeBanner();
}

void LevelSkip::payCoinVideo(int coins) {
    if (!gameplay::coinvideo) return;
    gameplay::coinvideo = false;
    StoredSettings::SetInt(SavedKeys::TotalScore, saturatingAdd(StoredSettings::GetInt(SavedKeys::TotalScore), coins));
}

const char* LevelSkip::progressKey(int mode, int questId) {
    if (mode == 0 && questId <= 4) return SavedKeys::SavedQuest1;
    if (mode == 1 && questId >= 5 && questId <= 9) return SavedKeys::SavedQuest;
    return nullptr;
}

int LevelSkip::raisedProgress(int storedProgress, int levelInMode) { return std::max(storedProgress, saturatingAdd(levelInMode, 1)); }

void LevelSkip::raiseProgress(int mode, int questId) {
    const char* key = progressKey(mode, questId);
    if (!key) return;
    // For quest 7 in mode 1, 7 - 1 * 5 gives level 2, so a stored 1 becomes 3 and a stored 4
    // stays.
    StoredSettings::SetInt(key, raisedProgress(StoredSettings::GetInt(key), saturatingSub(questId, mode * kLevelsPerMode)));
}

}  // namespace wl
