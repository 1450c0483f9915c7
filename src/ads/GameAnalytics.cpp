/*
 * Sends a fixed batch of six analytics events in one call, two of them carrying current values.
 */
#include "ads/GameAnalytics.h"

#include <string>

#include "frontend/gameplay.h"
#include "level/SavedKeys.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// Numbers are joined to the name without a space: a gameplay::count of 2 sends "Player Selected2".
void GameAnalytics::functiontesting() {
    Analytics::logEvent("Level Failed");
    Analytics::logEvent("Level Success");
    Analytics::logEvent("Player Selected" + std::to_string(gameplay::count));
    Analytics::logEvent("Level Play" + std::to_string(StoredSettings::GetInt(SavedKeys::SavedQuest)));
    Analytics::logEvent("Game Play");
    Analytics::logEvent("Game Exit");
}

WL_REGISTER_COMPONENT(GameAnalytics);

}  // namespace wl
