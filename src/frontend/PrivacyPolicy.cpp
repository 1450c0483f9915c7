/*
 * Opens the loading view straight from Awake when the stored answer is already 1; otherwise the
 * gate stays until AcceptPolicy stores that 1 and takes the same path, or Exit quits.
 */
#include "frontend/PrivacyPolicy.h"

#include "level/SavedKeys.h"
#include "platform/core/Application.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(PrivacyPolicy);

void PrivacyPolicy::Awake() {
    if (StoredSettings::GetInt(SavedKeys::PrivacyPolicy) == 1) openLoading();
}

void PrivacyPolicy::AcceptPolicy() {
    StoredSettings::SetInt(SavedKeys::PrivacyPolicy, 1);
    openLoading();
}

void PrivacyPolicy::openLoading() {
    loadingobj->SetActive(true);
    LoadingCanvas->SetActive(true);
    gameObject().SetActive(false);
}

void PrivacyPolicy::Exit() { Application::Quit(); }

}  // namespace wl
