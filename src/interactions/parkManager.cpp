#include "interactions/parkManager.h"

#include "platform/core/ProcessState.h"

namespace wl {

// Every launch starts without a park manager.
static const ProcessField resetProcessFields([] { parkManager::instance = {}; });

}  // namespace wl
