#pragma once
// The simulated advertising networks' shared state and their answer queue, for the platform's
// advert sources only. Answers wait in the queue and are delivered at the SDK-callback stage.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdSimulator.h"
#include "platform/services/BannerView.h"
#include "platform/services/PrimaryAds.h"

namespace wl {

// Why a full-screen advert did not come up.
enum class ShowProblem { AlreadyShowing, Refused };

// One full-screen showing as the simulated user goes through it: it opens and, after the show
// length, finishes (watched to the end or closed early); or it fails instead of opening.
struct FullScreenShow {
    ShowingFullScreen what;
    std::function<void()> opened;
    std::function<void(ShowProblem)> failed;
    std::function<void(bool watched)> finished;
    std::function<void()> clicked;  // empty where the network reports no clicks
};

enum class FallbackStart { NotStarted, Starting, Started };

struct AdNetworkState {
    std::set<std::pair<AdNetwork, AdKind>> noFill;
    int loadDelay[2] = {0, 0};  // by AdNetwork
    AdUserAction userAction = AdUserAction::Watch;
    int showFrames = 1;

    RequestConfiguration requestConfiguration;
    std::vector<std::weak_ptr<BannerView>> banners;  // the banners loaded that still exist

    bool fullScreenBusy = false;  // from Show until the advert is gone
    std::optional<ShowingFullScreen> fullScreen;
    std::function<void()> fullScreenClicked;
    bool personDecides = false;
    std::function<void(bool watched)> endFullScreen;  // set while a person's advert is up
    std::uint64_t fullScreenSerial = 0;  // counts the full-screen adverts that opened
    std::vector<ShowingFullScreen> fullScreenShown;

    FallbackStart fallbackStart = FallbackStart::NotStarted;
    std::string fallbackGameId;
    bool fallbackTestMode = false;
    std::set<std::string> loadedPlacements;
};

AdNetworkState& adNetworks();
int loadDelayOf(AdNetwork network);

// Delivers `answer` at the SDK-callback stage `delayFrames` frames after the coming one (0: the
// coming one: this frame's if it has not begun yet, else the next frame's). So answers queued
// while others are delivered wait for the next frame at the earliest.
void scheduleAdAnswer(int delayFrames, std::function<void()> answer);
// A load asked of `network` now: whether it fills is fixed now, the answer comes after the
// network's load delay.
void scheduleLoad(AdNetwork network, AdKind kind, std::function<void(bool filled)> answer);
void showFullScreen(FullScreenShow show);

// A load of the primary network: an empty ad unit never fills. No error: loaded.
void schedulePrimaryLoad(AdKind kind, const std::string& adUnitId,
                         std::function<void(const std::optional<AdError>& error)> answer);
// A primary load for one of the network's advert handles. Unless the advert was destroyed
// meanwhile (`destroyed`, when the handle can be), the answer marks it loaded and raises
// OnAdLoaded, or raises OnAdFailedToLoad with the reason.
template <class Ad>
void loadFromPrimary(const std::shared_ptr<Ad>& ad, AdKind kind, const std::string& adUnitId, bool Ad::*loaded,
                     bool Ad::*destroyed = nullptr) {
    schedulePrimaryLoad(kind, adUnitId, [ad, loaded, destroyed](const std::optional<AdError>& error) {
        if (destroyed && (*ad).*destroyed) return;
        if (error) {
            ad->OnAdFailedToLoad.raise(*error);
            return;
        }
        (*ad).*loaded = true;
        ad->OnAdLoaded.raise();
    });
}

// The primary network's error for a full-screen advert that did not come up.
AdError primaryShowError(ShowProblem problem);
AdError primaryNotReady();

}  // namespace wl
