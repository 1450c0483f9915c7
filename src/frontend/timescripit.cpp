/*
 * tim() forwards to TimeReward's claim, so a TimeReward instance must exist by then; a process
 * reset empties `instance`.
 */
#include "frontend/timescripit.h"

#include "frontend/TimeReward.h"
#include "platform/core/ProcessState.h"

namespace wl {

static const ProcessField resetProcessFields([] { timescripit::instance = {}; });

void timescripit::Start() { instance = this; }

void timescripit::tim() { TimeReward::instance->ClaimReward(); }

WL_REGISTER_COMPONENT(timescripit);

}  // namespace wl
