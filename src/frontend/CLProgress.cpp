#include "frontend/CLProgress.h"

#include "level/SavedKeys.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredSettings.h"

namespace wl {

namespace {
// Raises the mode progress under `progressKey` to `value` when it is lower; true when raised.
bool raiseProgress(const char* progressKey, int value) {
    if (StoredSettings::GetInt(progressKey) >= value) return false;
    StoredSettings::SetInt(progressKey, value);
    return true;
}
}  // namespace

void CLProgress::updateLevel(std::string key, int currentLevel) {
    if (currentLevel > 8) return;
    StoredSettings::SetInt(key, currentLevel + 1);
    const std::string proceed = "Proceed to level : " + std::to_string(currentLevel + 1);
    if (raiseProgress(SavedKeys::SavedQuest, StoredSettings::GetInt(key))) Debug::Log(proceed);
    if (raiseProgress(SavedKeys::SavedQuest1, StoredSettings::GetInt(key))) Debug::Log(proceed);
}

// Unlike updateLevel there is no last level here, so the next level stops at the int limit.
int CLProgress::getUpdatedLevel(std::string key, int currentLevel) {
    const int next = saturatingAdd(currentLevel, 1);
    StoredSettings::SetInt(key, next);
    raiseProgress(SavedKeys::SavedQuest, next);
    return StoredSettings::GetInt(key);
}

void CLProgress::ResetData() { StoredSettings::SetInt(SavedKeys::SavedQuest, 0); }

WL_REGISTER_COMPONENT(CLProgress);

}  // namespace wl
