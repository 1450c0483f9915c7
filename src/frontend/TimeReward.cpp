#include "frontend/TimeReward.h"

#include "frontend/timescripit.h"
#include "level/SavedKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/ProcessState.h"
#include "platform/store/StoredSettings.h"
#include "platform/core/Saturating.h"

namespace wl {

static const ProcessField resetProcessFields([] { TimeReward::instance = {}; });

namespace {
constexpr int kCoins = 10;
constexpr double kSecondsPerMinute = 60;
}  // namespace

int TimeReward::storedWait() {
    const int stored = StoredSettings::GetInt(SavedKeys::addmoretime);
    if (stored < 0) Debug::Log("Timed reward: stored wait " + std::to_string(stored) + " minutes is below 1; it waits 1 minute");
    return stored < 1 ? 1 : stored;
}

std::string TimeReward::countdownText(double seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    return std::to_string(total / 60 % 60) + " : " + std::to_string(total % 60);
}

// The wait read here also serves every claim until the next start of a timed reward.
void TimeReward::Start() {
    timecount = storedWait();
    timescripit::instance->timeInMinutes = timecount;
    if (!instance) {
        instance = this;
        targetTime = Clock::now().addSeconds(timescripit::instance->timeInMinutes * kSecondsPerMinute);
        DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        Destroy(gameObject());
    }
}

void TimeReward::Update() {
    if (instance.get() != this) return;
    const DateTime now = Clock::now();
    timescripit* display = timescripit::instance.get();
    if (targetTime > now) {
        remainingTime = targetTime.secondsSince(now);
        if (display && display->displayText) display->displayText->text = countdownText(remainingTime);
    } else if (display && display->claimButtom) {
        display->claimButtom->interactable = true;
    }
}

// Pays once per countdown: a claim before the countdown has run out does nothing. The raised
// wait is the stored one, so the menu's reset starts the waits again from one minute.
void TimeReward::ClaimReward() {
    if (targetTime > Clock::now()) return;
    timecount = saturatingAdd(storedWait(), 1);
    StoredSettings::SetInt(SavedKeys::addmoretime, timecount);
    timescripit& display = *timescripit::instance;
    display.claimPanel->SetActive(true);
    targetTime = Clock::now().addSeconds(display.timeInMinutes * kSecondsPerMinute);
    StoredSettings::SetInt(SavedKeys::TotalScore, saturatingAdd(StoredSettings::GetInt(SavedKeys::TotalScore), kCoins));
    display.claimButtom->interactable = false;
}

WL_REGISTER_COMPONENT(TimeReward);

}  // namespace wl
