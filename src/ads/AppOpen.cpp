/*
 * Shows an app-open advert shortly after the app returns to the foreground and keeps the next one
 * in stock. Start subscribes to app-state changes, then initializes the SDK, whose callback
 * requests the first advert. A loaded advert gets its event handlers, and its closing or failing
 * to open requests the next, so load and show feed each other through appOpenAd.
 */
#include "ads/AppOpen.h"

namespace wl {

void AppOpen::Start() {
    appStateSubscription.id =
        AppStateNotifier::subscribe([self = Ref<AppOpen>(this)](AppState state) { self->OnAppStateChanged(state); });
    AppOpenAd::InitializeSdk([self = Ref<AppOpen>(this)] { self->LoadAppOpenAd(); });
}

void AppOpen::OnDestroy() { AppStateNotifier::unsubscribe(appStateSubscription.id); }

void AppOpen::LoadAppOpenAd() {
    // The old advert is destroyed and cleared before the request goes out. Until an answer
    // arrives, and after a failed load, appOpenAd is empty and ShowAppOpenAd only logs.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd = nullptr;
    }
    Debug::Log("Loading the app open ad.");
    AppOpenAd::Load(adUnitId, ScreenOrientation::Portrait, AdRequest{},
                    [self = Ref<AppOpen>(this)](std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error) {
                        self->OnAppOpenAdLoaded(ad, error);
                    });
}

// A failed load is not retried here: the next close, failed show or start loads again.
void AppOpen::OnAppOpenAdLoaded(std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error) {
    // An error rejects the load even when an advert came with it; value_or covers a missing advert
    // without an error text.
    if (!ad || error) {
        Debug::LogError("app open ad failed to load an ad with error : " + error.value_or(""));
        return;
    }
    Debug::Log("App open ad loaded with response : " + ad->GetResponseInfo());
    appOpenAd = ad;
    RegisterEventHandlers(*appOpenAd);
}

void AppOpen::RegisterEventHandlers(AppOpenAd& ad) {
    const Ref<AppOpen> self(this);
    ad.OnAdPaid = [](AdValue value) {
        Debug::Log("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    };
    ad.OnAdImpressionRecorded = [] { Debug::Log("App open ad recorded an impression."); };
    ad.OnAdClicked = [] { Debug::Log("App open ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { Debug::Log("App open ad full screen content opened."); };
    ad.OnAdFullScreenContentClosed = [self] {
        Debug::Log("App open ad full screen content closed.");
        self->LoadAppOpenAd();
    };
    ad.OnAdFullScreenContentFailed = [self](std::string error) {
        Debug::LogError("App open ad failed to open full screen content with error : " + error);
        self->LoadAppOpenAd();
    };
}

void AppOpen::OnAppStateChanged(AppState state) {
    Debug::Log(std::string("App State changed to : ") + nameOf(state));
    if (state == AppState::Foreground) StartCoroutine(ShowAppOpenAdWithDelay());
}

Routine AppOpen::ShowAppOpenAdWithDelay() {
    // Readiness is tested after this wait, not when the app came forward, so an advert arriving
    // meanwhile can still be shown.
    co_await Seconds(0.2f);
    ShowAppOpenAd();
}

void AppOpen::ShowAppOpenAd() {
    if (appOpenAd && appOpenAd->CanShowAd()) {
        Debug::Log("Showing app open ad.");
        appOpenAd->Show();
    } else {
        Debug::LogError("App open ad is not ready yet.");
    }
}

WL_REGISTER_COMPONENT(AppOpen);

}  // namespace wl
