/*
 * Keeps three slots each of top banners, medium rectangles and interstitials, plus one rewarded
 * video, and refills them as they are used. Initialization requests everything once; after that
 * the show methods use what is held or request again, and the closing and opening events of
 * full-screen adverts trigger their own renewal. Interstitials and videos that are not loaded are
 * handed to the fallback network. A completed video reaches rewardCompletedVideo, which decides
 * what to pay from flags set elsewhere, not from the reward the network reports.
 */
#include "ads/MediationManager.h"

#include <array>

#include "ads/FallbackAdsManager.h"
#include "ads/LevelSkip.h"
#include "frontend/gameplay.h"
#include "frontend/modeon.h"
#include "frontend/watchvideo.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/services/PrimaryAds.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// Every launch starts without a facade; the first one to wake becomes it.
static const ProcessField resetProcessFields([] { MediationManager::Instance = {}; });
WL_REGISTER_COMPONENT(MediationManager);

namespace {

constexpr int kCoinVideoReward = 150;
// The medium rectangle's top left corner, just below the top banner.
constexpr int kNativeBannerX = 0;
constexpr int kNativeBannerY = 52;

AdRequest freshRequest() { return AdRequest::Builder().Build(); }

// The lines every top banner and interstitial prints; the interstitial adds its renewal on close.
template <class Ad>
void logAdEvents(const Component& owner, Ad& ad) {
    ad.OnAdLoaded.add(owner, [] { Debug::Log("HandleAdLoaded event received"); });
    ad.OnAdFailedToLoad.add(owner, [](const AdError& error) {
        Debug::Log("HandleFailedToReceiveAd event received with message: " + error.message);
    });
    ad.OnAdOpening.add(owner, [] { Debug::Log("HandleAdOpened event received"); });
    ad.OnAdClosed.add(owner, [] { Debug::Log("HandleAdClosed event received"); });
}

// The first slot that holds an advert, or null.
template <class Ad>
Ad* firstHeld(const std::array<std::shared_ptr<Ad>*, 3>& slots) {
    // Slot order is the priority, and holding an object is enough: the advert in it may still be
    // loading or may have failed to load.
    for (auto* slot : slots)
        if (*slot) return slot->get();
    return nullptr;
}

void logAdapterStates(const InitializationStatus& status) {
    for (const auto& [name, adapter] : status) {
        if (adapter.InitializationState == AdapterState::Ready)
            Debug::Log("Adapter: " + name + " is initialized.");
        else
            Debug::Log("Adapter: " + name + " not ready.");
    }
}

// The fallback network the facade hands over to; scenes are expected to carry one.
FallbackAdsManager* fallbackNetwork() {
    FallbackAdsManager* fallback = FallbackAdsManager::instance.get();
    if (!fallback) Debug::LogError("MediationManager: no FallbackAdsManager to fall back to");
    return fallback;
}

}  // namespace

void MediationManager::Awake() {
    DontDestroyOnLoad(gameObject());
    // The return keeps a second copy from taking over Instance, and with it the slots that the
    // first one has filled.
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void MediationManager::Initialization() {
    // The requests below follow at once and do not wait for the adapter report, whose handler only
    // writes log lines.
    PrimaryAds::Initialize(*this, logAdapterStates);
    RequestBanner();
    RequestBanner1();
    RequestBanner2();
    RequestInterstitial();
    RequestInterstitial1();
    RequestInterstitial2();
    RequestRewarded();
    RequestNativeBanner();
    RequestNativeBanner1();
    RequestNativeBanner2();
}

// ---- requests ----

void MediationManager::RequestBanner() { requestTopBanner(bannerView0, banner_Id_0); }
void MediationManager::RequestBanner1() { requestTopBanner(bannerView1, banner_Id_1); }
void MediationManager::RequestBanner2() { requestTopBanner(bannerView2, banner_Id_2); }
void MediationManager::RequestNativeBanner() { requestNativeBanner(nativebannerView0, nativeBanner_Id_0); }
void MediationManager::RequestNativeBanner1() { requestNativeBanner(nativebannerView1, nativeBanner_Id_1); }
void MediationManager::RequestNativeBanner2() { requestNativeBanner(nativebannerView2, nativeBanner_Id_2); }
void MediationManager::RequestInterstitial() { requestInterstitial(interstitial0, interstitial_Id_0); }
void MediationManager::RequestInterstitial1() { requestInterstitial(interstitial1, interstitial_Id_1); }
void MediationManager::RequestInterstitial2() { requestInterstitial(interstitial2, interstitial_Id_2); }

// Banners load hidden: they only come up through ShowTopBanner / ShowNativeBanner.
void MediationManager::requestTopBanner(std::shared_ptr<BannerView>& slot, const std::string& adUnitId) {
    // The old banner is destroyed explicitly before the slot is reassigned, so the replacement
    // does not rely on the last shared pointer going away to remove it.
    if (slot) slot->Destroy();
    slot = std::make_shared<BannerView>(adUnitId, AdSize::SmartBanner, AdPosition::Top);
    // Handlers are attached before LoadAd, so that no event of this load can come before there is
    // a listener.
    logAdEvents(*this, *slot);
    slot->LoadAd(freshRequest());
    slot->Hide();
}

void MediationManager::requestNativeBanner(std::shared_ptr<BannerView>& slot, const std::string& adUnitId) {
    if (slot) slot->Destroy();
    slot = std::make_shared<BannerView>(adUnitId, AdSize::MediumRectangle, kNativeBannerX, kNativeBannerY);
    slot->LoadAd(freshRequest());
    slot->Hide();
}

void MediationManager::requestInterstitial(std::shared_ptr<InterstitialAd>& slot, const std::string& adUnitId) {
    if (slot) slot->Destroy();
    slot = std::make_shared<InterstitialAd>(adUnitId);
    logAdEvents(*this, *slot);
    // This comes on top of the closing log line from logAdEvents. The renewal refills this slot
    // too, since a shown interstitial is used up.
    slot->OnAdClosed.add(*this, [this] { renewInterstitials(); });
    slot->LoadAd(freshRequest());
}

// Any interstitial closing renews all three slots.
void MediationManager::renewInterstitials() {
    RequestInterstitial();
    RequestInterstitial1();
    RequestInterstitial2();
}

// The old video is replaced, not destroyed: it may be the one on screen.
void MediationManager::RequestRewarded() {
    rewardedAd = std::make_shared<RewardedAd>(rewardedVideo_Id);
    rewardedAd->OnAdLoaded.add(*this, [] { Debug::Log("HandleRewardedAdLoaded event received"); });
    // Opening already requests the next video, so it can load while this one plays. Closing
    // requests once more, so a video that opens and closes normally leaves the slot holding the
    // advert from the second request.
    rewardedAd->OnAdOpening.add(*this, [this] {
        Debug::Log("HandleRewardedAdOpening event received");
        RequestRewarded();
    });
    rewardedAd->OnAdFailedToShow.add(*this, [this](const AdError& error) {
        Debug::Log("HandleRewardedAdFailedToShow event received with message: " + error.message);
        RequestRewarded();
    });
    // The amount and type in the network's Reward are ignored; the payment follows from the flags
    // that rewardCompletedVideo reads.
    rewardedAd->OnUserEarnedReward.add(*this, [this](const Reward&) { rewardCompletedVideo(); });
    rewardedAd->OnAdClosed.add(*this, [this] {
        Debug::Log("HandleRewardedAdClosed event received");
        RequestRewarded();
    });
    rewardedAd->LoadAd(freshRequest());
}

// ---- showing and hiding ----

void MediationManager::ShowTopBanner() {
    // Once Initialization has run, slot 0 is held, so this shows bannerView0 whether or not its
    // load has finished. The other two slots count only while the ones before them are empty.
    if (BannerView* banner = firstHeld<BannerView>({&bannerView0, &bannerView1, &bannerView2})) {
        banner->Show();
        return;
    }
    // With every slot empty this call shows nothing: the new banners load hidden, and a later call
    // brings one up.
    RequestBanner();
    RequestBanner1();
    RequestBanner2();
}

void MediationManager::HideTopBanner() {
    // Hiding the first held banner is enough because ShowTopBanner picks its banner by the same
    // rule.
    if (BannerView* banner = firstHeld<BannerView>({&bannerView0, &bannerView1, &bannerView2})) banner->Hide();
}

void MediationManager::ShowNativeBanner() {
    if (BannerView* banner = firstHeld<BannerView>({&nativebannerView0, &nativebannerView1, &nativebannerView2})) {
        banner->Show();
        return;
    }
    RequestNativeBanner();
    RequestNativeBanner1();
    RequestNativeBanner2();
}

void MediationManager::HideNativeBanner() {
    // Unlike the top banner, all three are hidden, whichever of them is up; empty slots are passed
    // over.
    for (auto* slot : {&nativebannerView0, &nativebannerView1, &nativebannerView2})
        if (*slot) (*slot)->Hide();
}

void MediationManager::ShowInterstitial() {
    for (auto* slot : {&interstitial0, &interstitial1, &interstitial2}) {
        // Here an advert must be loaded, not just held. If slot 0 is still loading and slot 1 is
        // ready, slot 1 is shown and slot 0 is left to finish.
        if (*slot && (*slot)->IsLoaded()) {
            (*slot)->Show();
            return;
        }
    }
    // No slot was ready, so the fallback network gets this turn, and all three slots are requested
    // afresh for the next one, even when there is no fallback.
    if (FallbackAdsManager* fallback = fallbackNetwork()) fallback->LoadInerstitialAd();
    renewInterstitials();
}

void MediationManager::ShowRewardedVideo() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    if (FallbackAdsManager* fallback = fallbackNetwork()) fallback->LoadRewardedAd();
    RequestRewarded();
}

// ---- the primary network's reward ----

void MediationManager::rewardCompletedVideo() {
    Debug::Log("completedvideo");
    LevelSkip::payCoinVideo(kCoinVideoReward);
    LevelSkip::completePanelSkip();
    // Keep this after completePanelSkip: that call clears the flag when there is no level
    // controller, which is what allows questId to be read through the instance here. The flag is
    // cleared afterwards, so one request raises progress once.
    if (watchvideo::skiplevel) {
        LevelSkip::raiseProgress(modeon::mod, QuestManager::instance->questId);
        watchvideo::skiplevel = false;
    }
}

}  // namespace wl
