#pragma once
// A full-screen interstitial of the primary advertising network: created with an ad unit,
// loaded, asked whether it is loaded, shown once and destroyed.
// Held through std::shared_ptr (the network keeps it alive while it loads and while it is up).
#include <memory>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdTypes.h"

namespace wl {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    explicit InterstitialAd(std::string adUnitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<const AdError&> OnAdFailedToShow;
    AdEvent<> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    // Shows it once; a shown advert is used up. Not loaded: fails to show.
    void Show();
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace wl
