#include "frontend/menumanger.h"

#include "ads/AdvertCalls.h"
#include "ads/ManageConsent.h"
#include "ads/MediationManager.h"
#include "level/SavedKeys.h"
#include "platform/services/Analytics.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// Every launch starts without a main menu.
static const ProcessField resetProcessFields([] { menumanger::inst = {}; });

namespace {
bool tutorialPending() { return StoredSettings::GetInt(SavedKeys::Tutorial) == 0; }
}  // namespace

void menumanger::Awake() {
    inst = this;
    ScoreTxt->text = std::to_string(StoredSettings::GetInt(SavedKeys::TotalScore));
}

void menumanger::Start() {
    // Arms the app-open advert of every later launch.
    StoredSettings::SetInt(SavedKeys::appOPEN, 10);
    callAdverts(*this, MediationManager::Instance, &MediationManager::ShowTopBanner, "ShowTopBanner");
    Time::setTimeScale(1);
    const int privacy = StoredSettings::GetInt(SavedKeys::PrivacyPolicy);
    if (privacy == 0) privacyPanel->SetActive(true);
    if (privacy == 1) {
        privacyPanel->SetActive(false);
        loadingPanel->SetActive(true);
    }
}

void menumanger::AcceptPrivacy() {
    StoredSettings::SetInt(SavedKeys::PrivacyPolicy, 1);
    privacyPanel->SetActive(false);
    loadingPanel->SetActive(true);
}

void menumanger::PlayBtn() {
    playonboarding->SetActive(false);
    StartCoroutine(WaitonShop());
}

Routine menumanger::Waiton() {
    co_await Seconds(1.5f);
    playonboarding->SetActive(tutorialPending());
}

Routine menumanger::WaitonShop() {
    co_await Seconds(0.1f);
    playonShopBoarding->SetActive(tutorialPending());
}

void menumanger::ExittPanl() {
    callAdverts(*this, MediationManager::Instance, &MediationManager::ShowInterstitial, "ShowInterstitial");
}

void menumanger::NoExit() {}

void menumanger::ExitApp() { Application::Quit(); }

// The reload comes at the end of the frame, after the store is empty, so the menu comes back
// as on a fresh install.
void menumanger::Reset1() {
    SceneManager::LoadScene("MainMenu");
    StoredSettings::DeleteAll();
}

void menumanger::ShowManageConsent() { ManageConsent::instance->ShowConsentFormIfAccepted(); }

// There is no analytics service yet; the engine's recorder keeps the event.
void menumanger::SendActionButtonPressedEvent(std::string buttonName) {
    Analytics::logEvent("Action Button Pressed", {{"buttonName", buttonName}});
}

WL_REGISTER_COMPONENT(menumanger);

}  // namespace wl
