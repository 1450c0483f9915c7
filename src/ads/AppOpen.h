#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"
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
};

}  // namespace wl
