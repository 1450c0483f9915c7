#pragma once
// The primary advertising network's app-open advert, simulated: start the network, load an
// advert for an ad unit and an orientation, ask whether it can still be shown, show and destroy
// it, and hear its six events. Answers and events arrive at the SDK-callback stage of a later
// frame, on the main thread. Tests and scripted play steer it through AppOpenSimulator below.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/core/ScreenOrientation.h"

namespace wl {

struct AdValue {
    long long value = 0;  // micro-units of the currency
    std::string currencyCode;
};

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    // Starts the network for the app-open advert; `onInitialized` runs at a later callback stage.
    static void InitializeSdk(std::function<void()> onInitialized);
    // Answers with an advert, or with none and an error text.
    static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<std::string>)> onLoaded);

    explicit AppOpenAd(std::string responseInfo) : responseInfo_(std::move(responseInfo)) {}

    // An advert shows once: it can be shown while it is neither shown nor destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Show();
    // Ends the advert: no more events, and it leaves the screen if it is there.
    void Destroy();
    const std::string& GetResponseInfo() const { return responseInfo_; }

    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(std::string)> OnAdFullScreenContentFailed;

    bool destroyed() const { return destroyed_; }

private:
    std::string responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// What the simulated network does with app-open adverts, for tests and scripted play. Every
// setting returns to its default on a process reset.
namespace AppOpenSimulator {
// With fill (the default) loads answer with an advert; without, they fail with "No fill.".
void setFill(bool fill);
// Real seconds a load takes; default 0, which answers at the next callback stage.
void setLoadSeconds(float seconds);
// A non-empty text makes the next show fail to open with that error.
void setShowError(std::string error);
// By default the user closes a shown advert at the callback stage after it opened; switched
// off, it stays on screen until close().
void setAutoClose(bool autoClose);
void click();  // the user taps the advert on screen
void close();  // the user closes the advert on screen (it leaves at the next callback stage)

bool initialized();
bool onScreen();
int loadRequests();
const std::string& lastAdUnitId();
ScreenOrientation lastOrientation();
int adsShown();
}  // namespace AppOpenSimulator

}  // namespace wl
