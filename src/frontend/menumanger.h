#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The main menu's hub: shows the balance, asks a first-time user to accept the privacy policy,
// arms the app-open advert of later launches, drives the first-run play hint, and offers the
// exit, reset and consent buttons.
class menumanger : public Component {
    WL_COMPONENT(menumanger)
public:
    Ref<Text> ScoreTxt;
    Ref<GameObject> privacyPanel;
    Ref<GameObject> loadingPanel;
    Ref<GameObject> playonboarding;      // first-run hint over the play button
    Ref<GameObject> playonShopBoarding;  // first-run hint of the character screen
    // The menu of the current main menu scene; replaced by every new one.
    static inline Ref<menumanger> inst;

    template <class V>
    void visit(V& v) { FIELD(ScoreTxt); FIELD(privacyPanel); FIELD(loadingPanel); FIELD(playonboarding); FIELD(playonShopBoarding); }
    template <class M>
    static void methods(M& m) {
        METHOD(AcceptPrivacy); METHOD(PlayBtn); METHOD(Waiton); METHOD(ExittPanl); METHOD(NoExit); METHOD(ExitApp);
        METHOD(Reset1); METHOD(ShowManageConsent); METHOD(SendActionButtonPressedEvent);
    }

    void Awake() override;
    void Start() override;

    void AcceptPrivacy();
    void PlayBtn();
    Routine Waiton();
    Routine WaitonShop();
    void ExittPanl();
    void NoExit();
    void ExitApp();
    void Reset1();
    void ShowManageConsent();
    void SendActionButtonPressedEvent(std::string buttonName);
};

}  // namespace wl
