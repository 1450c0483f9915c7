/*
 * Writes the menu's state as text, one line for each part that is present. Each helper finds its
 * own object in the running scene and writes nothing when it is missing, so the output shrinks to
 * fit the scene. The helpers share only the output stream, and the order of calls sets the order
 * of lines.
 */
#include "app/MenuScreen.h"

#include "frontend/AudioManager.h"
#include "frontend/DailyRewardManage.h"
#include "frontend/TimeReward.h"
#include "frontend/gameplay.h"
#include "frontend/timescripit.h"
#include "level/SavedKeys.h"
#include "platform/core/Clock.h"
#include "platform/store/StoredSettings.h"

namespace wl::app {
namespace {

bool onScreen(const Component& component) { return component.gameObject().activeInHierarchy(); }

void describeCharacter(std::ostream& out) {
    gameplay* shop = FindObjectOfType<gameplay>();
    if (!shop) return;
    // The index counts from zero and the text from one. An index outside the players still prints
    // its number, but no name.
    const int shown = gameplay::count;
    out << "character " << shown + 1 << " of " << shop->Players.size() << " on show";
    if (shown >= 0 && shown < shop->Players.Length() && shop->Players[shown]) out << ": " << shop->Players[shown]->name();
    if (shop->ownership(shown) == 1) out << ", owned";
    else if (shown >= 0 && shown < shop->pricesValue.Length()) out << ", price " << shop->pricesValue[shown] << " coins";
    out << "\n";
}

void describeDailyReward(std::ostream& out) {
    DailyRewardManage* daily = FindObjectOfType<DailyRewardManage>();
    if (!daily || !daily->DayCoin) return;
    out << "daily reward: day " << daily->nextDay() + 1 << " next";
    bool any = false;
    // The child's position is its day, so a child without a usable button is skipped but still
    // counted: buttons open at 0 and 2 read ", claimable: day 1, day 3". The countdown appears
    // only when no button is open.
    for (int i = 0; i < daily->DayCoin->transform().childCount(); ++i) {
        const Button* day = daily->DayCoin->transform().GetChild(i).gameObject().GetComponent<Button>();
        if (!day || !day->interactable) continue;
        out << (any ? ", " : ", claimable: ") << "day " << i + 1;
        any = true;
    }
    if (!any) out << ", opens in " << DailyRewardManage::countdownText(daily->nextOpening().secondsSince(Clock::now()));
    out << "\n";
}

void describeTimedReward(std::ostream& out) {
    timescripit* display = timescripit::instance.get();
    TimeReward* reward = TimeReward::instance.get();
    if (!display || !reward || !onScreen(*display)) return;
    // Zero or less means the opening time has been reached, which reads as claimable.
    const double left = reward->nextOpening().secondsSince(Clock::now());
    out << "timed reward: ";
    if (left > 0) out << "opens in " << TimeReward::countdownText(left) << "\n";
    else out << "claimable now\n";
}

void describeMusic(std::ostream& out) {
    AudioManager* music = FindObjectOfType<AudioManager>();
    if (!music) return;
    out << "music " << (StoredSettings::GetInt(SavedKeys::va) == 1 ? "off" : "on") << "\n";
}

}  // namespace

void describeMenuScreens(std::ostream& out) {
    describeCharacter(out);
    describeDailyReward(out);
    describeTimedReward(out);
    describeMusic(out);
}

}  // namespace wl::app
