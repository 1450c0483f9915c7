#include "frontend/modeon.h"

#include "platform/ProcessState.h"

namespace wl {

// The game mode is not stored: every launch starts in the kitten mode.
static const ProcessField resetProcessFields([] { modeon::mod = 0; });

}  // namespace wl
