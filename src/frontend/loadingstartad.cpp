/*
 * Requests the top banner through callAdverts, handing over the manager instance, the method and
 * its name.
 */
#include "frontend/loadingstartad.h"

#include "ads/AdvertCalls.h"
#include "ads/MediationManager.h"

namespace wl {

void loadingstartad::Start() {
    callAdverts(*this, MediationManager::Instance, &MediationManager::ShowTopBanner, "ShowTopBanner");
}

WL_REGISTER_COMPONENT(loadingstartad);

}  // namespace wl
