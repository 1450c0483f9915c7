/*
 * Simulates app-open adverts with one process-wide state and a callback queue. Loading queues an
 * answer; showing uses the advert up and queues either a failure or the opening events, and with
 * auto-close the opening in turn queues the closing. The engine module dispatches the queue at the
 * callback stage and swaps in a fresh state on reset. The game must keep its shared handle to an
 * advert, because the queued events and the on-screen record hold only weak ones.
 */
#include "platform/services/AppOpenAd.h"

#include <type_traits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/services/internal/SdkCallbackQueue.h"

namespace wl {
namespace {

// What a simulated advert earns for one showing.
const AdValue kPaidPerShowing{1000, "USD"};

struct AppOpenState {
    bool fill = true;
    float loadSeconds = 0;
    std::string showError;
    bool autoClose = true;
    bool initialized = false;
    // Weak, so an advert the game lets go of also stops counting as on screen.
    std::weak_ptr<AppOpenAd> onScreen;
    int loadRequests = 0;
    std::string lastAdUnitId;
    ScreenOrientation lastOrientation = ScreenOrientation::Portrait;
    int adsShown = 0;
    SdkCallbackQueue events;
};

AppOpenState& network() {
    static AppOpenState s;
    return s;
}

class AppOpenModule final : public EngineModule {
public:
    AppOpenModule() { Engine::addModule(*this); }
    void dispatchCallbacks() override { network().events.dispatch("app-open advert"); }
    void reset() override { network() = AppOpenState{}; }
};

AppOpenModule module;

// Events reach an advert only while the game still holds it and has not destroyed it.
template <class Event>
void post(const std::shared_ptr<AppOpenAd>& ad, Event event) {
    // The check runs at delivery, not when posting, so a Destroy in between still silences the
    // event. The locked handle keeps the advert alive while its handler runs.
    network().events.post(0, [weak = std::weak_ptr<AppOpenAd>(ad), event = std::move(event)] {
        if (auto ad = weak.lock(); ad && !ad->destroyed()) event(*ad);
    });
}

// type_identity_t keeps the arguments out of deduction: Args comes from the handler alone, so a
// string literal can be passed to a handler that takes std::string.
template <class... Args>
void raise(const std::function<void(Args...)>& handler, std::type_identity_t<Args>... args) {
    if (handler) handler(args...);
}

bool isOnScreen(const AppOpenAd& ad) { return network().onScreen.lock().get() == &ad; }

// If both auto-close and close() have queued a closing, the first clears the record and the second
// stops here, so the game hears of it once. The record is cleared before the event, so a handler
// already sees the screen free.
void closedByTheUser(AppOpenAd& ad) {
    if (!isOnScreen(ad)) return;
    network().onScreen.reset();
    raise(ad.OnAdFullScreenContentClosed);
}

void opened(AppOpenAd& ad) {
    raise(ad.OnAdFullScreenContentOpened);
    raise(ad.OnAdImpressionRecorded);
    raise(ad.OnAdPaid, kPaidPerShowing);
    // Posted from inside the dispatch, so the close comes at the next callback stage.
    if (network().autoClose) post(ad.weak_from_this().lock(), closedByTheUser);
}

}  // namespace

void AppOpenAd::InitializeSdk(std::function<void()> onInitialized) {
    // The flag is set before the callback, which can therefore rely on it, and is set even when no
    // callback was given.
    network().events.post(0, [onInitialized = std::move(onInitialized)] {
        network().initialized = true;
        if (onInitialized) onInitialized();
    });
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest&,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<std::string>)> onLoaded) {
    AppOpenState& s = network();
    ++s.loadRequests;
    s.lastAdUnitId = adUnitId;
    s.lastOrientation = orientation;
    std::string responseInfo = "simulated response " + std::to_string(s.loadRequests) + " for " + adUnitId;
    // The fill setting is copied when the load is requested; changing it while the answer is
    // pending affects later loads only.
    s.events.post(s.loadSeconds, [fill = s.fill, responseInfo = std::move(responseInfo), onLoaded = std::move(onLoaded)] {
        if (fill)
            onLoaded(std::make_shared<AppOpenAd>(responseInfo), std::nullopt);
        else
            onLoaded(nullptr, "No fill.");
    });
}

void AppOpenAd::Show() {
    AppOpenState& s = network();
    // Only adverts handed out by Load can show: events find them through the game's handle.
    std::shared_ptr<AppOpenAd> self = weak_from_this().lock();
    if (!self) return;
    if (!CanShowAd()) {
        post(self, [](AppOpenAd& a) { raise(a.OnAdFullScreenContentFailed, "the advert cannot be shown again"); });
        return;
    }
    // Set before the error check, so a show that fails to open uses the advert up too and a new
    // load is needed.
    shown_ = true;
    if (!s.showError.empty()) {
        // The exchange empties the setting, so one error text fails one show.
        post(self, [error = std::exchange(s.showError, {})](AppOpenAd& a) { raise(a.OnAdFullScreenContentFailed, error); });
        return;
    }
    ++s.adsShown;
    // On screen from this moment, although the opened event comes with a later dispatch.
    s.onScreen = self;
    post(self, opened);
}

void AppOpenAd::Destroy() {
    destroyed_ = true;
    // Cleared directly rather than through closedByTheUser, so no closed event is raised.
    if (isOnScreen(*this)) network().onScreen.reset();
}

void AppOpenSimulator::setFill(bool fill) { network().fill = fill; }
void AppOpenSimulator::setLoadSeconds(float seconds) { network().loadSeconds = seconds; }
void AppOpenSimulator::setShowError(std::string error) { network().showError = std::move(error); }
void AppOpenSimulator::setAutoClose(bool autoClose) { network().autoClose = autoClose; }
void AppOpenSimulator::close() {
    if (std::shared_ptr<AppOpenAd> ad = network().onScreen.lock()) post(ad, closedByTheUser);
}

void AppOpenSimulator::click() {
    if (std::shared_ptr<AppOpenAd> ad = network().onScreen.lock())
        post(ad, [](AppOpenAd& a) { raise(a.OnAdClicked); });
}

bool AppOpenSimulator::initialized() { return network().initialized; }
bool AppOpenSimulator::onScreen() { return !network().onScreen.expired(); }
int AppOpenSimulator::loadRequests() { return network().loadRequests; }
const std::string& AppOpenSimulator::lastAdUnitId() { return network().lastAdUnitId; }
ScreenOrientation AppOpenSimulator::lastOrientation() { return network().lastOrientation; }
int AppOpenSimulator::adsShown() { return network().adsShown; }

}  // namespace wl
