#include "frontend/watchvideo.h"

#include "platform/core/ProcessState.h"

namespace wl {

// Every launch starts with no level skip pending.
static const ProcessField resetProcessFields([] { watchvideo::skiplevel = false; });

}  // namespace wl
