/*
 * Keeps the process-wide online switch in a function-local static, initialised on first use.
 */
#include "platform/net/Network.h"

namespace wl {
namespace {

bool& reachableFlag() {
    static bool on = true;
    return on;
}

}  // namespace

bool Network::reachable() { return reachableFlag(); }
void Network::setReachable(bool on) { reachableFlag() = on; }

}  // namespace wl
