#include "frontend/gameplay.h"

#include <algorithm>

#include "ads/AdvertCalls.h"
#include "ads/MediationManager.h"
#include "level/SavedKeys.h"
#include "platform/core/ProcessState.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// Every launch starts with character 0 selected and no video asked for coins.
static const ProcessField resetProcessFields([] { gameplay::count = 0; gameplay::coinvideo = false; });

namespace {
int storedOwnership(int index) { return StoredSettings::GetInt(SavedKeys::car(index)); }
void setShown(const Ref<Button>& button, bool shown) { button->gameObject().SetActive(shown); }
}  // namespace

void gameplay::Start() {
    journeyLength = Vec3::distance(ShopCamera->transform().position(), CamPositions[1]->position());
    startTime = static_cast<float>(Time::time());
    Time::setTimeScale(1);
    count = 0;
    showBalance();
    prices->SetActive(false);
    setShown(prev, false);
    // Character 0 is always owned.
    StoredSettings::SetInt(SavedKeys::car(0), 1);
    for (int i = 0; i < purchasedcar.Length(); ++i) refreshOwnership(i);
}

// The camera eases from wherever it stands towards the shown character's stand; once the ease
// has run its course, every change of character moves it there in one frame.
void gameplay::Update() {
    showBalance();
    // A journey of no length (the camera already at stand 1) is complete at once.
    const float t = journeyLength > 0 ? (static_cast<float>(Time::time()) - startTime) * camspeed / journeyLength : 1.0f;
    Transform& camera = ShopCamera->transform();
    const Transform& stand = *CamPositions[count];
    camera.setPosition(Vec3::lerp(camera.position(), stand.position(), std::clamp(t, 0.0f, 1.0f)));
    camera.setRotation(Quat::slerp(camera.rotation(), stand.rotation(), std::clamp(t, 0.0f, 1.0f)));
}

int gameplay::ownership(int index) const {
    return index >= 0 && index < purchasedcar.Length() ? purchasedcar[index] : 0;
}

void gameplay::refreshOwnership(int index) {
    if (index >= 0 && index < purchasedcar.Length()) purchasedcar[index] = storedOwnership(index);
}

void gameplay::showBalance() {
    scorecount = StoredSettings::GetInt(SavedKeys::TotalScore);
    score->text = std::to_string(scorecount);
}

// Other ownership values than 0 and 1 change nothing.
void gameplay::showPrice() {
    const int owned = ownership(count);
    if (owned == 0) {
        prices->SetActive(true);
        carprice->text = pricesText[count];
        setShown(buy, true);
        setShown(play, false);
    }
    if (owned == 1) {
        prices->SetActive(false);
        setShown(buy, false);
        setShown(play, true);
    }
}

// Never steps past the last character, also when there is only one.
void gameplay::nextteam() {
    setShown(prev, true);
    const int last = Players.Length() - 1;
    if (p == last - 1) setShown(next, false);
    if (p >= last) return;
    q = p;
    ++p;
    ++count;
    showPrice();
}

void gameplay::backteam() {
    setShown(next, true);
    if (p == 1) setShown(prev, false);
    if (p <= 0) return;
    q = p;
    --p;
    --count;
    showPrice();
}

void gameplay::bikeselect() {
    for (int i = 0; i < purchasedcar.Length(); ++i) refreshOwnership(i);
    const int owned = ownership(count);
    if (owned == 0 && scorecount >= pricesValue[count]) {
        buycar->SetActive(true);
    } else if (owned == 1) {
        setShown(buy, false);
        setShown(play, true);
    } else {
        notEnoughscr->SetActive(true);
    }
}

// Reads the balance and the ownership afresh, so a character is never paid for twice and never
// bought with coins spent since the confirmation opened.
void gameplay::BUYCAR() {
    scorecount = StoredSettings::GetInt(SavedKeys::TotalScore);
    refreshOwnership(count);
    if (scorecount < pricesValue[count]) {
        notEnoughscr->SetActive(true);
        return;
    }
    buycar->SetActive(false);
    if (storedOwnership(count) != 0) return;
    StoredSettings::SetInt(SavedKeys::car(count), 1);
    refreshOwnership(count);
    StoredSettings::SetInt(SavedKeys::TotalScore, scorecount - pricesValue[count]);
    showBalance();
    setShown(buy, false);
    prices->SetActive(false);
    setShown(play, true);
}

// The coins come later, when the video completes (150 from the primary network, 10 from the
// fallback); a video that never completes leaves the request pending.
void gameplay::ifVideoWatched() {
    callAdverts(*this, MediationManager::Instance, &MediationManager::ShowRewardedVideo, "ShowRewardedVideo");
    coinvideo = true;
    buycar->SetActive(false);
    notEnoughscr->SetActive(false);
}

void gameplay::ifVideoNotWatched() {
    buycar->SetActive(false);
    notEnoughscr->SetActive(false);
}

void gameplay::notwantbuy() { StartCoroutine(watchvid()); }

void gameplay::notwanttowatchvideo() { StartCoroutine(watchvid1()); }

Routine gameplay::watchvid() {
    co_await Seconds(3);
    notEnoughscr->SetActive(false);
    watchvideo->SetActive(true);
}

Routine gameplay::watchvid1() {
    co_await Seconds(3);
    watchvideo->SetActive(false);
}

// No scene is loaded here: the mode selection opens through ActiveMode.
void gameplay::playlevel() {
    ShopBoarding->SetActive(false);
    Time::setTimeScale(1);
    callAdverts(*this, MediationManager::Instance, &MediationManager::ShowInterstitial, "ShowInterstitial");
    if (count == 0) Debug::Log("Player_Selected" + std::to_string(count));
    Time::setTimeScale(1);
}

void gameplay::ActiveMode() {
    Debug::Log("Mode 2");
    modeselection->SetActive(true);
}

WL_REGISTER_COMPONENT(gameplay);

}  // namespace wl
