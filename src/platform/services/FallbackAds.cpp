/*
 * Runs the fallback network's start, load and show steps on the shared advert state. Starting must
 * complete before a load is accepted, and a filled load marks its placement as loaded, which a
 * show then uses up. Refusals and results alike reach the listeners through scheduled answers or
 * the full-screen show's callbacks, each wrapped with its owner component. Listeners are held as
 * bare pointers, so they must stay valid for as long as their owner can still be called.
 */
#include "platform/services/FallbackAds.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/services/AdEvent.h"
#include "platform/services/internal/AdNetworkState.h"

namespace wl {
namespace {

// The placements set up on the network for this game.
constexpr std::pair<std::string_view, AdKind> kPlacements[] = {
    {"video", AdKind::Interstitial},
    {"rewardedVideo", AdKind::Rewarded},
};

// An exact match on the id; an unknown id gives no kind, which load turns into InvalidArgument.
std::optional<AdKind> placementKind(std::string_view placementId) {
    for (const auto& [id, kind] : kPlacements)
        if (id == placementId) return kind;
    return std::nullopt;
}

void answerLoadFailure(const Component& owner, FallbackLoadListener& listener, const std::string& placementId,
                       FallbackLoadError error, std::string message) {
    FallbackLoadListener* l = &listener;
    // Even an immediate refusal goes through the scheduler, as successful loads do, instead of
    // calling the listener from here. The id and message are copied, since the caller's strings
    // may be gone by then.
    scheduleAdAnswer(0, AdCallback<>(owner, [l, placementId, error, message] {
                         l->OnAdFailedToLoad(placementId, error, message);
                     }));
}

}  // namespace

const char* toString(FallbackInitializationError error) {
    switch (error) {
        case FallbackInitializationError::InvalidArgument: return "InvalidArgument";
        case FallbackInitializationError::InternalError: return "InternalError";
    }
    return "?";
}

const char* toString(FallbackLoadError error) {
    switch (error) {
        case FallbackLoadError::NotInitialized: return "NotInitialized";
        case FallbackLoadError::InvalidArgument: return "InvalidArgument";
        case FallbackLoadError::NoFill: return "NoFill";
    }
    return "?";
}

const char* toString(FallbackShowError error) {
    switch (error) {
        case FallbackShowError::NotReady: return "NotReady";
        case FallbackShowError::AlreadyShowing: return "AlreadyShowing";
        case FallbackShowError::InternalError: return "InternalError";
    }
    return "?";
}

const char* toString(FallbackShowCompletion completion) {
    switch (completion) {
        case FallbackShowCompletion::Completed: return "Completed";
        case FallbackShowCompletion::Skipped: return "Skipped";
    }
    return "?";
}

// A start still in progress does not count, so loads are refused until its answer has arrived.
bool FallbackAds::isInitialized() { return adNetworks().fallbackStart == FallbackStart::Started; }

void FallbackAds::initialize(const std::string& gameId, bool testMode, const Component& owner,
                             FallbackInitializationListener& listener) {
    AdNetworkState& s = adNetworks();
    // A call made in this phase is dropped whole: its game id is not stored and its listener gets
    // no answer.
    if (s.fallbackStart == FallbackStart::Starting) return;  // the first start's answer is on its way
    s.fallbackGameId = gameId;
    s.fallbackTestMode = testMode;
    FallbackInitializationListener* l = &listener;
    const int delay = loadDelayOf(AdNetwork::Fallback);
    // The start state is left untouched here, so a later call with a proper id can still start the
    // network.
    if (gameId.empty()) {
        scheduleAdAnswer(delay, AdCallback<>(owner, [l] {
                             l->OnInitializationFailed(FallbackInitializationError::InvalidArgument,
                                                       "The game id is empty.");
                         }));
        return;
    }
    // Only a first start moves to Starting. Repeating the call on a started network keeps it
    // started, so loads go on working while the new listener waits for its answer.
    if (s.fallbackStart == FallbackStart::NotStarted) s.fallbackStart = FallbackStart::Starting;
    AdCallback<> complete(owner, [l] { l->OnInitializationComplete(); });
    // The state changes before the listener is told, so it can call load straight from
    // OnInitializationComplete. It is kept outside the owner's callback, so the network counts as
    // started whatever becomes of that callback.
    scheduleAdAnswer(delay, [complete] {
        adNetworks().fallbackStart = FallbackStart::Started;
        complete();
    });
}

void FallbackAds::load(const std::string& placementId, const Component& owner, FallbackLoadListener& listener) {
    // Checked before the placement, so an unknown id on a network that is not started reports
    // NotInitialized, not InvalidArgument.
    if (!isInitialized()) {
        answerLoadFailure(owner, listener, placementId, FallbackLoadError::NotInitialized,
                          "The network is not started.");
        return;
    }
    std::optional<AdKind> kind = placementKind(placementId);
    if (!kind) {
        answerLoadFailure(owner, listener, placementId, FallbackLoadError::InvalidArgument, "No such placement.");
        return;
    }
    FallbackLoadListener* l = &listener;
    AdCallback<bool> answer(owner, [l, placementId](bool filled) {
        if (filled)
            l->OnAdLoaded(placementId);
        else
            l->OnAdFailedToLoad(placementId, FallbackLoadError::NoFill, "No fill.");
    });
    // The placement is loaded on the network even when its listener is gone by then.
    scheduleLoad(AdNetwork::Fallback, *kind, [answer, placementId](bool filled) {
        // Marked before the answer, so a show called from inside OnAdLoaded finds the placement
        // ready. An unfilled load leaves an earlier mark in place.
        if (filled) adNetworks().loadedPlacements.insert(placementId);
        answer(filled);
    });
}

void FallbackAds::show(const std::string& placementId, const Component& owner, FallbackShowListener& listener) {
    FallbackShowListener* l = &listener;
    auto& loaded = adNetworks().loadedPlacements;
    if (!loaded.contains(placementId)) {
        scheduleAdAnswer(0, AdCallback<>(owner, [l, placementId] {
                             l->OnShowFailure(placementId, FallbackShowError::NotReady, "The placement is not loaded.");
                         }));
        return;
    }
    // The mark is spent before the outcome is known, so a show that fails, even because another
    // advert is showing, needs a new load. After one load of "video", a first show goes ahead and
    // a second one reports NotReady.
    loaded.erase(placementId);
    // The callbacks go in by position: start, failure, completion, click. Since load marks only
    // ids from the placement table, the Interstitial default is just a fallback for an id without
    // a kind.
    showFullScreen({{AdNetwork::Fallback, placementKind(placementId).value_or(AdKind::Interstitial), placementId},
                    AdCallback<>(owner, [l, placementId] { l->OnShowStart(placementId); }),
                    AdCallback<ShowProblem>(owner,
                                            [l, placementId](ShowProblem problem) {
                                                // Any problem other than AlreadyShowing is reported
                                                // as InternalError, so a new ShowProblem value would
                                                // land there too.
                                                if (problem == ShowProblem::AlreadyShowing)
                                                    l->OnShowFailure(placementId, FallbackShowError::AlreadyShowing,
                                                                     "Another advert is showing.");
                                                else
                                                    l->OnShowFailure(placementId, FallbackShowError::InternalError,
                                                                     "The advert failed to show.");
                                            }),
                    AdCallback<bool>(owner,
                                     [l, placementId](bool watched) {
                                         // For the rewarded placement too, the listener must tell
                                         // a full viewing from a skipped one by this value, as
                                         // both arrive through OnShowComplete.
                                         l->OnShowComplete(placementId, watched ? FallbackShowCompletion::Completed
                                                                                : FallbackShowCompletion::Skipped);
                                     }),
                    AdCallback<>(owner, [l, placementId] { l->OnShowClick(placementId); })});
}

}  // namespace wl
