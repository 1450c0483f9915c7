#pragma once
#include <memory>
#include <string>

#include "ads/AdSettings.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The one advert facade of the process: keeps pools of the primary network's banners,
// interstitials and a rewarded video loaded, shows and hides them on request, falls back to the
// second network when nothing is ready, and pays the rewards of completed videos.
class MediationManager : public Component {
    WL_COMPONENT(MediationManager)
public:
    std::string banner_Id_0 = AdSettings::topBannerUnits[0];
    std::string banner_Id_1 = AdSettings::topBannerUnits[1];
    std::string banner_Id_2 = AdSettings::topBannerUnits[2];
    std::string nativeBanner_Id_0 = AdSettings::mediumRectangleUnits[0];
    std::string nativeBanner_Id_1 = AdSettings::mediumRectangleUnits[1];
    std::string nativeBanner_Id_2 = AdSettings::mediumRectangleUnits[2];
    std::string interstitial_Id_0 = AdSettings::interstitialUnits[0];
    std::string interstitial_Id_1 = AdSettings::interstitialUnits[1];
    std::string interstitial_Id_2 = AdSettings::interstitialUnits[2];
    std::string rewardedVideo_Id = AdSettings::rewardedVideoUnit;
    // The first facade, kept for the whole process; later copies remove themselves.
    static inline Ref<MediationManager> Instance;

private:
    // Pools of the primary network's adverts; empty until requested. Slot k uses the ids ending in k.
    std::shared_ptr<BannerView> bannerView0;
    std::shared_ptr<BannerView> bannerView1;
    std::shared_ptr<BannerView> bannerView2;
    std::shared_ptr<BannerView> nativebannerView0;
    std::shared_ptr<BannerView> nativebannerView1;
    std::shared_ptr<BannerView> nativebannerView2;
    std::shared_ptr<InterstitialAd> interstitial0;
    std::shared_ptr<InterstitialAd> interstitial1;
    std::shared_ptr<InterstitialAd> interstitial2;
    std::shared_ptr<RewardedAd> rewardedAd;

public:
    template <class V>
    void visit(V& v) {
        FIELD(banner_Id_0); FIELD(banner_Id_1); FIELD(banner_Id_2);
        FIELD(nativeBanner_Id_0); FIELD(nativeBanner_Id_1); FIELD(nativeBanner_Id_2);
        FIELD(interstitial_Id_0); FIELD(interstitial_Id_1); FIELD(interstitial_Id_2);
        FIELD(rewardedVideo_Id);
    }
    template <class M>
    static void methods(M& m) { METHOD(HideTopBanner); }

    // Wakes before the level controller, whose own wake asks the facade for a banner.
    int executionOrder() const override { return -200; }

    void Awake() override;

    void Initialization();
    void RequestBanner();
    void RequestBanner1();
    void RequestBanner2();
    void RequestNativeBanner();
    void RequestNativeBanner1();
    void RequestNativeBanner2();
    void RequestInterstitial();
    void RequestInterstitial1();
    void RequestInterstitial2();
    void RequestRewarded();
    void ShowTopBanner();
    void HideTopBanner();
    void ShowNativeBanner();
    void HideNativeBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();

private:
    void requestTopBanner(std::shared_ptr<BannerView>& slot, const std::string& adUnitId);
    void requestNativeBanner(std::shared_ptr<BannerView>& slot, const std::string& adUnitId);
    void requestInterstitial(std::shared_ptr<InterstitialAd>& slot, const std::string& adUnitId);
    void renewInterstitials();
    void rewardCompletedVideo();
};

}  // namespace wl
