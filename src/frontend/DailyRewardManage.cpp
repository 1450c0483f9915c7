#include "frontend/DailyRewardManage.h"

#include <algorithm>
#include <array>
#include <optional>

#include "level/SavedKeys.h"
#include "platform/core/Clock.h"
#include "platform/store/StoredSettings.h"
#include "platform/core/Saturating.h"

namespace wl {

namespace {

constexpr int kLadderLength = 7;
constexpr float kSecondsPerDay = 86400;
constexpr std::array<int, kLadderLength> kLadderCoins = {100, 200, 300, 400, 500, 600, 1000};

// The stored moment of the next opening; absent when "year" was never written, and a moment
// that is no real date (a month 0, a 31st of April, a missing part) counts as absent too.
std::optional<DateTime> storedOpening() {
    using namespace SavedKeys;
    if (!StoredSettings::HasKey(year)) return std::nullopt;
    const DateTime stored{StoredSettings::GetInt(year),   StoredSettings::GetInt(month),  StoredSettings::GetInt(day),
                          StoredSettings::GetInt(hour),   StoredSettings::GetInt(minute), StoredSettings::GetInt(second)};
    if (stored.isValid()) return stored;
    Debug::Log("Daily reward: the stored next opening is not a real date; it opens 24 hours from now");
    return std::nullopt;
}

void storeOpening(const DateTime& moment) {
    using namespace SavedKeys;
    StoredSettings::SetInt(year, moment.year);
    StoredSettings::SetInt(month, moment.month);
    StoredSettings::SetInt(day, moment.day);
    StoredSettings::SetInt(hour, moment.hour);
    StoredSettings::SetInt(minute, moment.minute);
    StoredSettings::SetInt(second, moment.second);
}

Button& dayButton(const GameObject& days, int index) {
    if (Button* button = days.transform().GetChild(index).gameObject().GetComponent<Button>()) return *button;
    throw EmptyReference("Button");
}

}  // namespace

int DailyRewardManage::storedDay() {
    const int stored = StoredSettings::GetInt(SavedKeys::Days);
    if (stored >= 0 && stored < kLadderLength) return stored;
    Debug::Log("Daily reward: stored day " + std::to_string(stored) + " is outside the ladder; day 0 is next");
    return 0;
}

std::string DailyRewardManage::countdownText(double seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    return std::to_string(total / 3600) + " : " + std::to_string(total / 60 % 60) + " : " + std::to_string(total % 60);
}

void DailyRewardManage::Start() {
    Days = storedDay();
    const DateTime now = Clock::now();
    if (std::optional<DateTime> stored = storedOpening()) dateFixed = *stored;
    else fixNextOpening(now.addSeconds(kSecondsPerDay));
    measureRemaining();
    setDayButtonsInteractable(false);
    // Day 0 opens at once, whatever the dial shows: the first start ever, and after a full ladder.
    if (Days == 0) dayButton(*DayCoin, 0).interactable = true;
}

void DailyRewardManage::Update() {
    showClaimedTiles();
    if (myImage->fillAmount() > 0) {
        myImage->setFillAmount(myImage->fillAmount() - Time::deltaTime() / kSecondsPerDay);
        remainingTime = dateFixed.secondsSince(Clock::now());
        timer->text = countdownText(remainingTime);
        return;
    }
    for (int i = 1; i < DayCoin->transform().childCount(); ++i) dayButton(*DayCoin, i).interactable = i == Days;
}

// Tiles of claimed days are marked; the next day's tile shines. After the seventh claim the next
// day is 7 in memory until the menu starts again, and no tile shines.
void DailyRewardManage::showClaimedTiles() {
    for (int i = 0; i < std::min(Days, b.Length()); ++i) {
        GameObject& tile = *b[i];
        if (auto* shine = tile.GetComponent<ShineEffect>()) shine->setEnabled(false);
        if (auto* image = tile.GetComponent<Image>()) image->sprite = claimed;
        if (tile.transform().childCount() > 0) tile.transform().GetChild(0).gameObject().SetActive(false);
    }
    if (Days < b.Length())
        if (auto* shine = b[Days]->GetComponent<ShineEffect>()) shine->setEnabled(true);
}

void DailyRewardManage::AvailDailyReward() {
    fixNextOpening(Clock::now().addSeconds(kSecondsPerDay));
    measureRemaining();
    if (Days >= 0 && Days < kLadderLength) {
        const int coins = kLadderCoins[static_cast<std::size_t>(Days)];
        StoredSettings::SetInt(SavedKeys::TotalScore, saturatingAdd(StoredSettings::GetInt(SavedKeys::TotalScore), coins));
        claimText->text = "You Got " + std::to_string(coins) + " Coins";
    }
    dailybtn->SetActive(true);
    ++Days;
    StoredSettings::SetInt(SavedKeys::Days, Days);
    setDayButtonsInteractable(false);
    if (StoredSettings::GetInt(SavedKeys::Days) == kLadderLength) StoredSettings::DeleteKey(SavedKeys::Days);
    Debug::Log(std::to_string(StoredSettings::GetInt(SavedKeys::TotalScore)));
    panell->SetActive(false);
    claimcoinimage->SetActive(true);
}

void DailyRewardManage::dailyrewardbtn() {
    dailybtn->SetActive(false);
    panell->SetActive(true);
}

void DailyRewardManage::fixNextOpening(const DateTime& moment) {
    dateFixed = moment;
    storeOpening(moment);
}

// The dial starts from the clock; the image keeps its fill within 0..1, so a moment already
// passed leaves it empty.
void DailyRewardManage::measureRemaining() {
    currentTime = Clock::now();
    remainingTime = dateFixed.secondsSince(currentTime);
    timeRemaining = static_cast<float>(remainingTime);
    myImage->setFillAmount(timeRemaining / kSecondsPerDay);
}

void DailyRewardManage::setDayButtonsInteractable(bool interactable) {
    for (int i = 0; i < DayCoin->transform().childCount(); ++i) dayButton(*DayCoin, i).interactable = interactable;
}

WL_REGISTER_COMPONENT(DailyRewardManage);

}  // namespace wl
