#include "interactions/catmove.h"

#include "platform/core/ProcessState.h"
#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(catmove);

// Every launch starts without a walking cat.
static const ProcessField resetProcessFields([] { catmove::instance = {}; });

void catmove::Start() {
    instance = this;
    nav->SetDestination(pos1l->transform().position());
}

}  // namespace wl
