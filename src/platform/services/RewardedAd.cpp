/*
 * Loads and shows a rewarded video through the shared network code, raising the handle's events
 * from its answers. A load sets loaded_, and the next Show clears it whether or not the video
 * comes up.
 */
#include "platform/services/RewardedAd.h"

#include "platform/services/internal/AdNetworkState.h"

namespace wl {
namespace {
// What the network says the video is worth; the game pays its own rewards.
const Reward kVideoReward{"reward", 1};
}  // namespace

RewardedAd::RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest&) {
    loadFromPrimary(shared_from_this(), AdKind::Rewarded, adUnitId_, &RewardedAd::loaded_);
}

void RewardedAd::Show() {
    std::shared_ptr<RewardedAd> self = shared_from_this();
    if (!loaded_) {
        scheduleAdAnswer(0, [self] { self->OnAdFailedToShow.raise(primaryNotReady()); });
        return;
    }
    loaded_ = false;
    showFullScreen({{AdNetwork::Primary, AdKind::Rewarded, adUnitId_},
                    [self] { self->OnAdOpening.raise(); },
                    [self](ShowProblem problem) { self->OnAdFailedToShow.raise(primaryShowError(problem)); },
                    [self](bool watched) {
                        // Watching to the end raises the reward and then the close; closing early
                        // raises the close alone.
                        if (watched) self->OnUserEarnedReward.raise(kVideoReward);
                        self->OnAdClosed.raise();
                    },
                    nullptr});
}

}  // namespace wl
