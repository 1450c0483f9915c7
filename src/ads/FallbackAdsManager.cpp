/*
 * Runs the second network's adverts from request to reward. A load request names a placement,
 * OnAdLoaded shows it at once, and the show callbacks stop the game's time and start it again on
 * completion. The component passes itself as listener to each of these calls, so the answers come
 * back to its own methods.
 */
#include "ads/FallbackAdsManager.h"

#include "ads/LevelSkip.h"
#include "ads/MediationManager.h"
#include "frontend/gameplay.h"
#include "level/QuestManager.h"
#include "level/SavedKeys.h"
#include "platform/core/DevicePlatform.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// Every launch starts without a fallback network component.
static const ProcessField resetProcessFields([] { FallbackAdsManager::instance = {}; });
WL_REGISTER_COMPONENT(FallbackAdsManager);

namespace {
// These names go out with the load and come back in the callbacks, where OnShowComplete compares
// them to recognise a rewarded video.
constexpr const char* kInterstitialPlacement = "video";
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr int kCoinVideoReward = 10;
}  // namespace

void FallbackAdsManager::Awake() {
    // The newest component wins, and only the older component is destroyed, not its game object.
    // The identity test keeps a component from destroying itself.
    if (instance && instance.get() != this) Destroy(*instance);
    instance = this;
}

void FallbackAdsManager::InitializeAds() {
    // Repeated calls are harmless: once the network is initialized, neither the game id nor the
    // listener is set again.
    if (FallbackAds::isInitialized()) {
        Debug::Log("Advertisement is Initialized");
        return;
    }
    // Every platform other than iOS gets the Android id.
    _gameId = Device::platform() == DevicePlatform::IOS ? _iOSGameId : _androidGameId;
    FallbackAds::Initialize(_gameId, _testMode, *this);
}

// Asking for a load is also asking for a show, since OnAdLoaded displays whatever arrives; do not
// call this to preload.
void FallbackAdsManager::LoadInerstitialAd() { FallbackAds::Load(kInterstitialPlacement, *this); }
void FallbackAdsManager::LoadRewardedAd() { FallbackAds::Load(kRewardedPlacement, *this); }

void FallbackAdsManager::OnInitializationComplete() { Debug::Log("Fallback ads initialization complete."); }

void FallbackAdsManager::OnInitializationFailed(FallbackInitializationError error, const std::string& message) {
    Debug::Log(std::string("Fallback ads initialization failed: ") + toString(error) + " - " + message);
}

void FallbackAdsManager::OnAdLoaded(const std::string& placementId) {
    Debug::Log("OnAdLoaded: " + placementId);
    FallbackAds::Show(placementId, *this);
}

void FallbackAdsManager::OnAdFailedToLoad(const std::string& placementId, FallbackLoadError error,
                                          const std::string& message) {
    Debug::Log("Error showing Ad Unit " + placementId + ": " + toString(error) + " - " + message);
}

// The game stands still while the advert plays.
void FallbackAdsManager::OnShowStart(const std::string& placementId) {
    Debug::Log("OnShowStart: " + placementId);
    Time::setTimeScale(0);
}

void FallbackAdsManager::OnShowClick(const std::string& placementId) { Debug::Log("OnShowClick: " + placementId); }

void FallbackAdsManager::OnShowFailure(const std::string& placementId, FallbackShowError error,
                                       const std::string& message) {
    Debug::Log("OnShowFailure: " + placementId + ": " + toString(error) + " - " + message);
}

// Whatever the reward does, the game runs again afterwards.
void FallbackAdsManager::OnShowComplete(const std::string& placementId, FallbackShowCompletion completion) {
    Debug::Log("OnShowComplete: " + placementId + " " + toString(completion));
    // An interstitial, or a rewarded video that ends in any state but Completed, pays nothing. The
    // guard keeps a failing reward from skipping the time-scale reset below.
    if (placementId == kRewardedPlacement && completion == FallbackShowCompletion::Completed)
        Engine::guard(this, "rewarded video", [this] { rewardCompletedVideo(); });
    Time::setTimeScale(1);
}

// Pays 10 coins and marks the video watched for the wardrobe. Unlike the primary network it does
// not grant the skip offer's video skip (`watchvideo::skiplevel`), though a stale one is dropped.
void FallbackAdsManager::rewardCompletedVideo() {
    // The panel skip is settled before the watched mark is stored and the coins are paid.
    LevelSkip::completePanelSkip();
    StoredSettings::SetInt(SavedKeys::WatchYes, 1);
    Debug::Log("completedvideo");
    LevelSkip::payCoinVideo(kCoinVideoReward);
}

}  // namespace wl
