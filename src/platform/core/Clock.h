#pragma once
// The device's local clock: the machine's local time moved by an offset that scripted play and
// tests control. It models the device, not the process, so a process reset leaves it as it is.
#include "platform/core/DateTime.h"

namespace wl {

namespace Clock {
DateTime now();
// Moves the device clock forward (or back, for a negative amount) by whole seconds.
void advance(double seconds);
// Pins the clock at `moment`: from then on it moves only by advance(), so readings are exact.
void setNow(const DateTime& moment);
// Back to the machine's own time: no pin and no offset.
void resetOffset();
}  // namespace Clock

}  // namespace wl
