#pragma once
#include <string>

#include "platform/Engine.h"

namespace wl {

// The second advertising network: loads an interstitial or a rewarded video when the facade
// finds none of its own ready, shows it as soon as it has loaded, and pays its rewards.
class FallbackAdsManager : public Component {
    WL_COMPONENT(FallbackAdsManager)
public:
    std::string _androidGameId;
    std::string _iOSGameId;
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
};

}  // namespace wl
