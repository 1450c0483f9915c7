#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// Settles user consent before any advert: updates the consent information, shows the consent
// form when required, then starts both advertising networks and opens the main menu. The menu
// can show the form again.
class ManageConsent : public Component {
    WL_COMPONENT(ManageConsent)
private:
    std::shared_ptr<ConsentForm> _consentForm;  // the form last loaded

public:
    // The first consent component, kept for the whole process; later copies remove themselves.
    static inline Ref<ManageConsent> instance;

    template <class M>
    static void methods(M& m) { METHOD(ShowConsentFormIfAccepted); METHOD(GetMobileID); }

    void Awake() override;

    void UpdateConsentInformation();
    void ShowConsentFormIfAccepted();
    void IniAds();
    void GetMobileID();

private:
    // Start-up path: update, then the form when one is available, then the adverts.
    void OnConsentInfoUpdated(ConsentError error);
    void LoadConsentForm();
    void OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, ConsentError error);
    void OnConsentFormDismissed(ConsentError error);
    // Menu path: the form again, whatever the status; it never leaves the menu.
    void OnMenuFormLoaded(std::shared_ptr<ConsentForm> form, ConsentError error);
};

}  // namespace wl
