// The simulated advertising networks take part in the frame: their answers are delivered at the
// SDK-callback stage, on the main thread, and a new process starts with nothing in flight.
#include "platform/services/AdSimulator.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/services/internal/AdNetworkState.h"

namespace wl {
namespace {

// An answer waits here until the callback stage of dueFrame or of a later frame, since dispatch
// takes everything whose frame is not after the current one.
struct PendingAnswer {
    std::uint64_t dueFrame = 0;
    std::function<void()> deliver;
};

// A function-local static is built on first use, so the queue exists whichever static initializer
// or module asks for it first.
std::vector<PendingAnswer>& answerQueue() {
    static std::vector<PendingAnswer> queue;
    return queue;
}

// The last frame whose callback stage has begun: answers asked for after it go to a later frame.
std::uint64_t lastDispatchedFrame = 0;

class AdNetworkModule final : public EngineModule {
public:
    AdNetworkModule() { Engine::addModule(*this); }

    // Delivers every answer that has come due, in the order they were queued.
    void dispatchCallbacks() override {
        auto& queue = answerQueue();
        const std::uint64_t now = Time::frameCount();
        // Set before any answer runs, so whatever an answer schedules lands in a later frame and
        // this stage cannot feed itself.
        lastDispatchedFrame = now;
        // Waiting answers move to the front and due ones to the back, both keeping their order. At
        // frame 10, due frames 12, 10, 11, 9 become 12, 11 and then 10, 9.
        auto notDue = std::stable_partition(queue.begin(), queue.end(),
                                            [now](const PendingAnswer& a) { return a.dueFrame > now; });
        // The due answers leave the queue before they run, because an answer may schedule another
        // and the push could reallocate the vector being walked.
        std::vector<PendingAnswer> due(std::make_move_iterator(notDue), std::make_move_iterator(queue.end()));
        queue.erase(notDue, queue.end());
        for (const PendingAnswer& answer : due) answer.deliver();
    }

    void reset() override {
        // The answers hold adverts alive; drop them before the records that list those adverts.
        std::vector<PendingAnswer> dropped;
        // Swapping first leaves the shared queue empty while the answers and whatever they
        // captured are destroyed.
        dropped.swap(answerQueue());
        dropped.clear();
        adNetworks().endFullScreen = nullptr;
        adNetworks() = AdNetworkState{};
        lastDispatchedFrame = 0;
    }
};

// Constructing this object registers the module with the engine during static initialization.
AdNetworkModule module;

// The wide setFill forms and kindNamed walk this list, so a kind missing here would be skipped by
// both.
constexpr AdKind kKinds[] = {AdKind::Banner, AdKind::Native, AdKind::Interstitial, AdKind::Rewarded};
constexpr AdNetwork kNetworks[] = {AdNetwork::Primary, AdNetwork::Fallback};

int networkIndex(AdNetwork network) { return network == AdNetwork::Primary ? 0 : 1; }

// The advert is taken down before finished runs, so that callback can ask for the next show
// without being told one is already up. Its argument is true only for Watch.
void finishShow(const FullScreenShow& show, AdUserAction action) {
    AdNetworkState& s = adNetworks();
    s.fullScreen.reset();
    s.fullScreenClicked = nullptr;
    s.fullScreenBusy = false;
    show.finished(action == AdUserAction::Watch);
}

// Runs inside a callback stage, queued by showFullScreen. A refusal releases the busy flag before
// reporting; otherwise the flag stays set until finishShow.
void beginShow(const FullScreenShow& show, AdUserAction action) {
    AdNetworkState& s = adNetworks();
    if (action == AdUserAction::FailToShow) {
        s.fullScreenBusy = false;
        show.failed(ShowProblem::Refused);
        return;
    }
    s.fullScreen = show.what;
    s.fullScreenClicked = show.clicked;
    // A new number for each opened advert lets a tap still in flight be told apart from one on a
    // later advert.
    ++s.fullScreenSerial;
    s.fullScreenShown.push_back(show.what);
    show.opened();
    if (s.personDecides) {
        // Nothing is scheduled here: the advert stays up until AdSimulator::endFullScreen takes
        // this function and queues it.
        s.endFullScreen = [show](bool watched) { finishShow(show, watched ? AdUserAction::Watch : AdUserAction::Close); };
        return;
    }
    // This stage has already begun, so a delay of 0 means the next frame. Opened at frame 10 with
    // showFrames 3, the delay is 2 and the advert ends at 11 + 2 = 13.
    scheduleAdAnswer(s.showFrames - 1, [show, action] { finishShow(show, action); });
}

}  // namespace

AdNetworkState& adNetworks() {
    static AdNetworkState state;
    return state;
}

int loadDelayOf(AdNetwork network) { return adNetworks().loadDelay[networkIndex(network)]; }

// Counts from the coming callback stage. With delay 2 at frame 10, the answer is due at 12 if the
// stage has not begun, or at 13 if it has. Negative delays count as 0.
void scheduleAdAnswer(int delayFrames, std::function<void()> answer) {
    const std::uint64_t now = Time::frameCount();
    const std::uint64_t comingStage = lastDispatchedFrame == now ? now + 1 : now;
    answerQueue().push_back({comingStage + static_cast<std::uint64_t>(std::max(0, delayFrames)), std::move(answer)});
}

void scheduleLoad(AdNetwork network, AdKind kind, std::function<void(bool filled)> answer) {
    // Fill is decided when the load is asked for, so a later setFill does not change loads in
    // flight.
    const bool filled = AdSimulator::fills(network, kind);
    scheduleAdAnswer(loadDelayOf(network),
                     [answer = std::move(answer), filled] { answer(filled); });
}

// The user's choice is the one in force when the advert is asked to show.
void showFullScreen(FullScreenShow show) {
    AdNetworkState& s = adNetworks();
    if (s.fullScreenBusy) {
        scheduleAdAnswer(0, [failed = show.failed] { failed(ShowProblem::AlreadyShowing); });
        return;
    }
    // Taken at the request, not at opening, so a second request before the advert opens is refused
    // too. That refusal leaves the flag alone, as it belongs to the first show.
    s.fullScreenBusy = true;
    scheduleAdAnswer(0, [show = std::move(show), action = s.userAction] { beginShow(show, action); });
}

// ---- control ----

void AdSimulator::setFill(AdNetwork network, AdKind kind, bool fill) {
    // Only the pairs that fail are stored, so an empty set means everything fills.
    auto& noFill = adNetworks().noFill;
    if (fill)
        noFill.erase({network, kind});
    else
        noFill.insert({network, kind});
}

void AdSimulator::setFill(AdNetwork network, bool fill) {
    for (AdKind kind : kKinds) setFill(network, kind, fill);
}

void AdSimulator::setFill(AdKind kind, bool fill) {
    for (AdNetwork network : kNetworks) setFill(network, kind, fill);
}

void AdSimulator::setFill(bool fill) {
    for (AdNetwork network : kNetworks) setFill(network, fill);
}

bool AdSimulator::fills(AdNetwork network, AdKind kind) { return !adNetworks().noFill.contains({network, kind}); }

void AdSimulator::setLoadDelay(AdNetwork network, int frames) {
    adNetworks().loadDelay[networkIndex(network)] = std::max(0, frames);
}

void AdSimulator::setLoadDelay(int frames) {
    for (AdNetwork network : kNetworks) setLoadDelay(network, frames);
}

void AdSimulator::setUserAction(AdUserAction action) { adNetworks().userAction = action; }
AdUserAction AdSimulator::userAction() { return adNetworks().userAction; }
void AdSimulator::setShowFrames(int frames) { adNetworks().showFrames = std::max(1, frames); }

void AdSimulator::setPersonDecides(bool decides) { adNetworks().personDecides = decides; }

void AdSimulator::endFullScreen(bool watchedToTheEnd) {
    // Taking the function out makes a second call before the advert leaves do nothing, so each
    // advert finishes once.
    auto end = std::exchange(adNetworks().endFullScreen, nullptr);
    if (end) scheduleAdAnswer(0, [end, watchedToTheEnd] { end(watchedToTheEnd); });
}

void AdSimulator::tapBanner() {
    for (const auto& weak : adNetworks().banners) {
        std::shared_ptr<BannerView> banner = weak.lock();
        if (!banner || !banner->isOnScreen()) continue;
        // The captured pointer keeps the banner alive until both events are raised. The inner
        // answer is scheduled during a stage, so an opening at frame 10 closes at frame 11.
        scheduleAdAnswer(0, [banner] {
            banner->OnAdOpening.raise();
            scheduleAdAnswer(0, [banner] { banner->OnAdClosed.raise(); });
        });
        return;
    }
}

// The click only counts if the advert tapped is still up when the network reports it.
void AdSimulator::tapFullScreen() {
    AdNetworkState& s = adNetworks();
    if (!s.fullScreenClicked) return;
    // If the advert ends before this answer runs, the click handler is null; if another has opened
    // since, the serial differs. Either way the tap is dropped.
    scheduleAdAnswer(0, [serial = s.fullScreenSerial] {
        AdNetworkState& now = adNetworks();
        if (now.fullScreenSerial == serial && now.fullScreenClicked) now.fullScreenClicked();
    });
}

// ---- records ----

AdScreen AdSimulator::showing() {
    AdScreen screen;
    for (const auto& weak : adNetworks().banners) {
        std::shared_ptr<BannerView> banner = weak.lock();
        if (!banner || !banner->isOnScreen()) continue;
        screen.banners.push_back({AdNetwork::Primary, banner->kind(), banner->adUnitId(), banner->size(),
                                  banner->position(), banner->x(), banner->y()});
    }
    screen.fullScreen = adNetworks().fullScreen;
    return screen;
}

// The reference is to the live record, which grows with later shows and is emptied by a reset;
// copy it to keep a snapshot.
const std::vector<ShowingFullScreen>& AdSimulator::fullScreenShown() { return adNetworks().fullScreenShown; }
const std::string& AdSimulator::fallbackGameId() { return adNetworks().fallbackGameId; }
bool AdSimulator::fallbackTestMode() { return adNetworks().fallbackTestMode; }

// ---- names ----

const char* toString(AdUserAction action) {
    switch (action) {
        case AdUserAction::Watch: return "watch";
        case AdUserAction::Close: return "close";
        case AdUserAction::FailToShow: return "fail";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Matching goes through toString, so the spelling is kept in one place and must match exactly,
// case included.
std::optional<AdNetwork> AdSimulator::networkNamed(std::string_view name) {
    for (AdNetwork network : kNetworks)
        if (name == toString(network)) return network;
    return std::nullopt;
}

std::optional<AdKind> AdSimulator::kindNamed(std::string_view name) {
    for (AdKind kind : kKinds)
        if (name == toString(kind)) return kind;
    return std::nullopt;
}

std::optional<AdUserAction> AdSimulator::userActionNamed(std::string_view name) {
    // A new action must be added to this list as well as to toString, or its name reads as
    // nullopt.
    for (AdUserAction action : {AdUserAction::Watch, AdUserAction::Close, AdUserAction::FailToShow})
        if (name == toString(action)) return action;
    return std::nullopt;
}

}  // namespace wl
