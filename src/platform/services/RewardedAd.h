#pragma once
// A full-screen rewarded video of the primary advertising network: created with an ad unit,
// loaded, asked whether it is loaded and shown once. The reward is earned by watching to the end.
// Held through std::shared_ptr (the network keeps it alive while it loads and while it is up).
#include <memory>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdTypes.h"

namespace wl {

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    explicit RewardedAd(std::string adUnitId);
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<const AdError&> OnAdFailedToShow;
    AdEvent<const Reward&> OnUserEarnedReward;  // before OnAdClosed
    AdEvent<> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Shows it once; a shown advert is used up. Not loaded: fails to show.
    void Show();

    const std::string& adUnitId() const { return adUnitId_; }

private:
    std::string adUnitId_;
    bool loaded_ = false;
};

}  // namespace wl
