#pragma once
// Build settings of the consent step. The shipped values are neutral placeholders; a build made
// for testing on real devices lists their hashed ids here.
#include <string>
#include <vector>

namespace wl::ConsentSettings {

// The devices on which the consent service applies the debug settings of the consent request
// (hashed device ids, 32 upper-case hexadecimal digits each).
inline const std::vector<std::string> testDeviceHashedIds = {
    "00000000000000000000000000000001",
    "00000000000000000000000000000002",
    "00000000000000000000000000000003",
    "00000000000000000000000000000004",
};

}  // namespace wl::ConsentSettings
