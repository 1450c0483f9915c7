#pragma once
// The primary advertising network's request configuration: which devices it treats as test
// devices (they receive test adverts). Back to empty on a process reset.
#include <string>
#include <vector>

namespace wl {

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

namespace AdRequestConfiguration {
void set(RequestConfiguration configuration);
const RequestConfiguration& current();
}  // namespace AdRequestConfiguration

}  // namespace wl
