/*
 * Opens a promotion link when its button method is called; the constructor fills in the build's
 * default link.
 */
#include "ads/CrossPromoScript.h"

#include "ads/CrossPromoSettings.h"
#include "platform/core/Application.h"

namespace wl {

WL_REGISTER_COMPONENT(CrossPromoScript);

CrossPromoScript::CrossPromoScript() : CrossPromo1Link(CrossPromoSettings::kPromotionLink) {}

void CrossPromoScript::ShowCrossPromoAD() { Application::OpenURL(CrossPromo1Link); }

}  // namespace wl
