/*
 * Answers for the primary network as a whole: start-up, the request configuration, and the load
 * and show errors its advert handles raise. Start-up and loads reply later through the shared
 * queue, while the configuration is written and read at once in the shared network state.
 */
#include "platform/services/PrimaryAds.h"

#include "platform/services/AdEvent.h"
#include "platform/services/internal/AdNetworkState.h"

namespace wl {
namespace {

// The network reports itself ready and a mediation partner that never gets ready.
InitializationStatus startedAdapters() {
    return {{"PrimaryNetwork", {AdapterState::Ready, "Ready."}},
            {"PartnerNetwork", {AdapterState::NotReady, "Timed out."}}};
}

}  // namespace

void PrimaryAds::Initialize(const Component& owner, std::function<void(const InitializationStatus&)> onComplete) {
    AdCallback<const InitializationStatus&> complete(owner, std::move(onComplete));
    scheduleAdAnswer(loadDelayOf(AdNetwork::Primary), [complete] { complete(startedAdapters()); });
}

void PrimaryAds::SetRequestConfiguration(RequestConfiguration configuration) {
    adNetworks().requestConfiguration = std::move(configuration);
}

const RequestConfiguration& PrimaryAds::GetRequestConfiguration() { return adNetworks().requestConfiguration; }

void schedulePrimaryLoad(AdKind kind, const std::string& adUnitId,
                         std::function<void(const std::optional<AdError>& error)> answer) {
    // Judged now because the answer runs later, when the caller's string may be gone.
    const bool validUnit = !adUnitId.empty();
    scheduleLoad(AdNetwork::Primary, kind, [answer = std::move(answer), validUnit](bool filled) {
        // The unit is checked before the fill, so an empty one gets code 1 even when the load
        // would have filled.
        if (!validUnit)
            answer(AdError{1, "Invalid ad unit id."});
        else if (!filled)
            answer(AdError{3, "No fill."});
        else
            answer(std::nullopt);
    });
}

AdError primaryShowError(ShowProblem problem) {
    if (problem == ShowProblem::AlreadyShowing) return {5, "Another full-screen ad is showing."};
    return {6, "The ad failed to show."};
}

AdError primaryNotReady() { return {4, "The ad is not ready."}; }

}  // namespace wl
