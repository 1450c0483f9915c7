#include "ads/ManageConsent.h"

#include "platform/ProcessState.h"

namespace wl {

// Every launch starts without a consent component; the first one to wake becomes it.
static const ProcessField resetProcessFields([] { ManageConsent::instance = {}; });

}  // namespace wl
