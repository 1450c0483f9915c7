#include "frontend/loadingscene.h"

#include "ads/AdvertCalls.h"
#include "ads/MediationManager.h"
#include "platform/core/SceneManager.h"

namespace wl {

namespace {
constexpr float kBarStepPerFrame = 0.004f;
}

void loadingscene::Start() {
    callAdverts(*this, MediationManager::Instance, &MediationManager::ShowTopBanner, "ShowTopBanner");
    StartCoroutine(wai());
}

Routine loadingscene::wai() {
    co_await Seconds(3.0f);
    SceneManager::LoadSceneAsync(levelName);
}

// Cosmetic: the bar counts frames and does not follow the load. The image clamps its fill, so
// the bar stops at exactly 1.
void loadingscene::Update() {
    if (Slider->fillAmount() != 1.0f) Slider->setFillAmount(Slider->fillAmount() + kBarStepPerFrame);
}

WL_REGISTER_COMPONENT(loadingscene);

}  // namespace wl
