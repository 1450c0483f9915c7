#include "frontend/SceneLoader.h"

#include "ads/ManageConsent.h"
#include "level/SavedKeys.h"
#include "platform/store/StoredSettings.h"

namespace wl {

// The start scene is left only through the consent flow, which opens the main menu.
void SceneLoader::Start() {
    ManageConsent::instance->UpdateConsentInformation();
    checker = StoredSettings::GetInt(SavedKeys::appOPEN);
    if (checker > 0) StartCoroutine(LoadAd());
}

// Ends with the start scene: a consent flow that opens the menu first shows no advert here.
Routine SceneLoader::LoadAd() {
    Debug::Log("ad is loaded");
    co_await Seconds(0.1f);
    callAd->ShowAppOpenAd();
}

WL_REGISTER_COMPONENT(SceneLoader);

}  // namespace wl
