#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"

namespace wl {

// The app-open advert: keeps one loaded, shows it whenever the app comes back to the
// foreground (and once at start-up on request), and loads the next after each showing.
class AppOpen : public Component {
    WL_COMPONENT(AppOpen)
private:
    std::shared_ptr<AppOpenAd> appOpenAd;  // the loaded advert, or empty

public:
    std::string adUnitId;

    template <class V>
    void visit(V& v) { FIELD(adUnitId); }

    void Start() override;
    void OnDestroy() override;

    void LoadAppOpenAd();
    void ShowAppOpenAd();
    Routine ShowAppOpenAdWithDelay();
    void OnAppStateChanged(AppState state);

private:
    void OnAppOpenAdLoaded(std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error);
    void RegisterEventHandlers(AppOpenAd& ad);

    // This component's subscription to the app-state notifier; a copy starts without one.
    struct Subscription {
        int id = 0;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) = delete;
    };
    Subscription appStateSubscription;
};

}  // namespace wl
