#include "ads/MediationManager.h"

#include "platform/ProcessState.h"

namespace wl {

// Every launch starts without a facade; the first one to wake becomes it.
static const ProcessField resetProcessFields([] { MediationManager::Instance = {}; });

}  // namespace wl
