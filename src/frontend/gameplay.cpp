#include "frontend/gameplay.h"

#include "platform/core/ProcessState.h"

namespace wl {

// Every launch starts with character 0 selected and no video asked for coins.
static const ProcessField resetProcessFields([] { gameplay::count = 0; gameplay::coinvideo = false; });

}  // namespace wl
