#pragma once
#include <string>

#include "ads/AdSettings.h"
#include "platform/core/Engine.h"
#include "platform/services/FallbackAds.h"

namespace wl {

// The second advertising network: loads an interstitial or a rewarded video when the facade
// finds none of its own ready, shows it as soon as it has loaded, and pays its rewards.
class FallbackAdsManager : public Component,
                           public FallbackInitializationListener,
                           public FallbackLoadListener,
                           public FallbackShowListener {
    WL_COMPONENT(FallbackAdsManager)
public:
    std::string _androidGameId = AdSettings::fallbackAndroidGameId;
    std::string _iOSGameId = AdSettings::fallbackIOSGameId;
    std::string _gameId;  // the one chosen at start-up
    bool _testMode = false;
    // The latest fallback component; a newer one replaces (and destroys) the older.
    static inline Ref<FallbackAdsManager> instance;

    template <class V>
    void visit(V& v) { FIELD(_androidGameId); FIELD(_iOSGameId); FIELD(_gameId); FIELD(_testMode); }

    void Awake() override;

    void InitializeAds();
    void LoadInerstitialAd();
    void LoadRewardedAd();

    // The network's answers
    void OnInitializationComplete() override;
    void OnInitializationFailed(FallbackInitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, FallbackLoadError error, const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, FallbackShowCompletion completion) override;
    void OnShowFailure(const std::string& placementId, FallbackShowError error, const std::string& message) override;

private:
    void rewardCompletedVideo();
};

}  // namespace wl
