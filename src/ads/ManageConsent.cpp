/*
 * Runs the consent steps as a chain of callbacks: the information update leads to loading a form,
 * then to showing it, then to its dismissal. Wherever the start-up chain stops, by error, by a
 * missing form or by a status that needs none, it ends in IniAds, so a consent failure never keeps
 * the player from the main menu. The menu path loads and shows a form through its own handler,
 * which does not call IniAds. Both paths keep their form in the same field.
 */
#include "ads/ManageConsent.h"

#include "ads/AdvertCalls.h"
#include "ads/ConsentSettings.h"
#include "ads/FallbackAdsManager.h"
#include "ads/MediationManager.h"
#include "platform/core/Application.h"
#include "platform/services/PrimaryAds.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"

namespace wl {

// Every launch starts without a consent component; the first one to wake becomes it.
static const ProcessField resetProcessFields([] { ManageConsent::instance = {}; });

namespace {

ConsentRequestParameters consentRequest() {
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugSettings.geography = DebugGeography::EEA;
    request.debugSettings.testDeviceHashedIds = ConsentSettings::testDeviceHashedIds;
    return request;
}

const char* statusLine(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Concent Status: Unknown";
        case ConsentStatus::NotRequired: return "Concent Status: Not Required";
        case ConsentStatus::Required: return "Concent Status: Required";
        case ConsentStatus::Obtained: return "Concent Status: Obtained";
    }
    // Reached only for a value outside the four enumerators; without it the function would end
    // without returning a string.
    return "Concent Status: Unknown";
}

}  // namespace

void ManageConsent::Awake() {
    // A later copy must return before the assignment below, or it would replace the kept instance
    // with an object already marked for destruction.
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void ManageConsent::UpdateConsentInformation() {
    // The callback holds a Ref to this component instead of a bare pointer, as the answer may come
    // after this method has returned.
    ConsentInformation::Update(consentRequest(),
                               [self = Ref<ManageConsent>(this)](ConsentError error) { self->OnConsentInfoUpdated(error); });
}

void ManageConsent::OnConsentInfoUpdated(ConsentError error) {
    if (error) {
        Debug::LogError("Concent Error: 1 " + *error);
        IniAds();
        return;
    }
    if (ConsentInformation::IsConsentFormAvailable()) {
        LoadConsentForm();
        return;
    }
    Debug::LogError("Concent Debug: Not Available");
    IniAds();
}

void ManageConsent::LoadConsentForm() {
    ConsentForm::Load([self = Ref<ManageConsent>(this)](std::shared_ptr<ConsentForm> form, ConsentError error) {
        self->OnConsentFormLoaded(form, error);
    });
}

void ManageConsent::OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, ConsentError error) {
    // The form can be null with no error set, hence the two tests and the empty fallback text in
    // the log line.
    if (error || !form) {
        Debug::LogError("Concent Error: 2 " + error.value_or(""));
        IniAds();
        return;
    }
    _consentForm = form;
    // Only the Required branch waits for the player: IniAds then runs from the dismissal handler.
    // Any other status, Obtained included, goes straight to IniAds, so each branch starts the
    // adverts by one route.
    if (ConsentInformation::GetConsentStatus() == ConsentStatus::Required) {
        _consentForm->Show([self = Ref<ManageConsent>(this)](ConsentError dismissal) { self->OnConsentFormDismissed(dismissal); });
    } else {
        Debug::LogError("Concent Debug: Not Required");
        IniAds();
    }
    Debug::Log(statusLine(ConsentInformation::GetConsentStatus()));
}

void ManageConsent::OnConsentFormDismissed(ConsentError error) {
    // A dismissal error is logged and nothing more; the adverts and the main menu follow either
    // way.
    if (error) Debug::LogError("Concent Error: 3 " + *error);
    IniAds();
}

void ManageConsent::IniAds() {
    callAdverts(*this, MediationManager::Instance, &MediationManager::Initialization, "Initialization");
    callAdverts(*this, FallbackAdsManager::instance, &FallbackAdsManager::InitializeAds, "InitializeAds");
    SceneManager::LoadScene("MainMenu");
}

void ManageConsent::ShowConsentFormIfAccepted() {
    ConsentForm::Load([self = Ref<ManageConsent>(this)](std::shared_ptr<ConsentForm> form, ConsentError error) {
        self->OnMenuFormLoaded(form, error);
    });
}

void ManageConsent::OnMenuFormLoaded(std::shared_ptr<ConsentForm> form, ConsentError error) {
    if (error || !form) {
        Debug::LogError("Concent Error: 2 " + error.value_or(""));
        return;
    }
    _consentForm = form;
    _consentForm->Show([](ConsentError dismissal) {
        if (dismissal) Debug::LogError("Concent Error: 3 " + *dismissal);
    });
    Debug::Log(statusLine(ConsentInformation::GetConsentStatus()));
}

void ManageConsent::GetMobileID() {
    const std::string id = Application::deviceUniqueIdentifier();
    PrimaryAds::SetRequestConfiguration({{id}});
    Debug::Log("Device Identifier: " + id);
}

WL_REGISTER_COMPONENT(ManageConsent);

}  // namespace wl
