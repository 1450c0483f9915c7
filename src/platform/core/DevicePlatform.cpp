/*
 * Holds one process-wide platform value, read and replaced through the two Device functions and
 * put back to Desktop by the registered reset.
 */
#include "platform/core/DevicePlatform.h"

#include "platform/core/ProcessState.h"

namespace wl {
namespace {

constexpr DevicePlatform kLaunchPlatform = DevicePlatform::Desktop;
DevicePlatform current = kLaunchPlatform;
const ProcessField resetDevicePlatform([] { current = kLaunchPlatform; });

}  // namespace

DevicePlatform Device::platform() { return current; }
void Device::setPlatform(DevicePlatform platform) { current = platform; }

}  // namespace wl
