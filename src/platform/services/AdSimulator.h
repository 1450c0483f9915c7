#pragma once
// Control of the simulated advertising networks for tests, scripted play and text play, and a
// record of what they show. Every setting holds from now on and returns to its launch value on
// a process reset: every network fills every kind, loads answer at the coming SDK-callback
// stage, the user watches full-screen adverts to the end, which stay up for one frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdTypes.h"

namespace wl {

// What the simulated user does with the full-screen adverts shown from now on.
enum class AdUserAction { Watch, Close, FailToShow };  // watch to the end, close early, fail to show
const char* toString(AdUserAction action);

struct ShowingBanner {
    AdNetwork network = AdNetwork::Primary;
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    int x = 0;  // the top left corner, for custom positions
    int y = 0;
};

struct ShowingFullScreen {
    AdNetwork network = AdNetwork::Primary;
    AdKind kind = AdKind::Interstitial;
    std::string unit;  // the ad-unit id, or the fallback network's placement
};

struct AdScreen {
    std::vector<ShowingBanner> banners;       // loaded, shown and not hidden, in creation order
    std::optional<ShowingFullScreen> fullScreen;  // the full-screen advert that is up
};

namespace AdSimulator {
// Whether loads asked for from now on fill or fail ("No fill."). Without a network or kind: all.
void setFill(AdNetwork network, AdKind kind, bool fill);
void setFill(AdNetwork network, bool fill);
void setFill(AdKind kind, bool fill);
void setFill(bool fill);
bool fills(AdNetwork network, AdKind kind);

// Frames by which the answer to a load (or a network start) comes after the coming callback
// stage (this frame's, if it has not begun yet); 0 answers at that stage.
void setLoadDelay(AdNetwork network, int frames);
void setLoadDelay(int frames);

void setUserAction(AdUserAction action);
AdUserAction userAction();
// Frames a full-screen advert stays up between opening and its end (at least 1).
void setShowFrames(int frames);
// With a person at the screen (window play), a full-screen advert that opens stays up until
// they end it: watched to the end, or closed early (no reward). The user action still decides
// whether it fails to show. endFullScreen does nothing while no such advert is up; the advert
// leaves at the coming callback stage.
void setPersonDecides(bool decides);
void endFullScreen(bool watchedToTheEnd);

// The user taps the first banner on screen (it opens, and closes again a frame later), or the
// full-screen advert that is up (the fallback network reports the click).
void tapBanner();
void tapFullScreen();

AdScreen showing();
// The game id and test flag the fallback network was last started with.
const std::string& fallbackGameId();
bool fallbackTestMode();
// Every full-screen advert that opened since launch, oldest first.
const std::vector<ShowingFullScreen>& fullScreenShown();

// Names for scripted play: "primary" "fallback" (for "all", leave the network out); "banner"
// "native" "interstitial" "rewarded"; "watch" "close" "fail". Unknown names read as nullopt.
std::optional<AdNetwork> networkNamed(std::string_view name);
std::optional<AdKind> kindNamed(std::string_view name);
std::optional<AdUserAction> userActionNamed(std::string_view name);
}  // namespace AdSimulator

}  // namespace wl
