/*
 * Keeps one process-wide advert configuration, which each set replaces whole.
 */
#include "platform/AdRequestConfiguration.h"

#include "platform/ProcessState.h"

namespace wl {
namespace {

RequestConfiguration& configuration() {
    static RequestConfiguration c;
    return c;
}

const ProcessField resetConfiguration([] { configuration() = {}; });

}  // namespace

void AdRequestConfiguration::set(RequestConfiguration c) { configuration() = std::move(c); }
// The reference is to the shared object itself, so a caller that holds it sees later sets and
// resets.
const RequestConfiguration& AdRequestConfiguration::current() { return configuration(); }

}  // namespace wl
