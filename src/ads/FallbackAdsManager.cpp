#include "ads/FallbackAdsManager.h"

#include "platform/ProcessState.h"

namespace wl {

// Every launch starts without a fallback network component.
static const ProcessField resetProcessFields([] { FallbackAdsManager::instance = {}; });

}  // namespace wl
