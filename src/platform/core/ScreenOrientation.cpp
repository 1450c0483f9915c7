/*
 * Keeps the last orientation asked for in one variable and registers a callback that puts the
 * launch value back; nothing here turns the device.
 */
#include "platform/core/ScreenOrientation.h"

#include "platform/core/ProcessState.h"

namespace wl {
namespace {

constexpr ScreenOrientation kLaunchOrientation = ScreenOrientation::LandscapeLeft;

ScreenOrientation current = kLaunchOrientation;

const ProcessField resetOrientation([] { current = kLaunchOrientation; });

}  // namespace

ScreenOrientation Screen::orientation() { return current; }
void Screen::setOrientation(ScreenOrientation orientation) { current = orientation; }

}  // namespace wl
