/*
 * Passes loads and showings to the shared network code and raises the advert's events from its
 * answers. A load sets loaded_, a show uses it up, and after Destroy both requests do nothing.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/services/internal/AdNetworkState.h"

namespace wl {

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    loadFromPrimary(shared_from_this(), AdKind::Interstitial, adUnitId_, &InterstitialAd::loaded_,
                    &InterstitialAd::destroyed_);
}

void InterstitialAd::Show() {
    if (destroyed_) return;
    std::shared_ptr<InterstitialAd> self = shared_from_this();
    if (!loaded_) {
        scheduleAdAnswer(0, [self] { self->OnAdFailedToShow.raise(primaryNotReady()); });
        return;
    }
    // Cleared before the attempt, so a showing that fails because another advert is up also uses
    // up the load.
    loaded_ = false;
    showFullScreen({{AdNetwork::Primary, AdKind::Interstitial, adUnitId_},
                    [self] { self->OnAdOpening.raise(); },
                    [self](ShowProblem problem) { self->OnAdFailedToShow.raise(primaryShowError(problem)); },
                    [self](bool) { self->OnAdClosed.raise(); },
                    nullptr});
}

void InterstitialAd::Destroy() {
    // A load still waiting for its answer reads this flag and then raises no event.
    destroyed_ = true;
    OnAdLoaded.clear();
    OnAdFailedToLoad.clear();
    OnAdOpening.clear();
    OnAdFailedToShow.clear();
    OnAdClosed.clear();
}

}  // namespace wl
