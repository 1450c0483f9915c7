/*
 * Computes the device's time as a base plus an offset, where the base is the pinned moment if
 * there is one and the machine's local time otherwise.
 */
#include "platform/core/Clock.h"

#include <ctime>
#include <optional>

namespace wl {
namespace {

struct DeviceClock {
    std::optional<DateTime> pinned;
    double offsetSeconds = 0;
};

DeviceClock& device() {
    static DeviceClock c;
    return c;
}

DateTime machineLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second reads as the last ordinary one.
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace

DateTime Clock::now() {
    const DeviceClock& c = device();
    return (c.pinned ? *c.pinned : machineLocalTime()).addSeconds(c.offsetSeconds);
}

void Clock::advance(double seconds) { device().offsetSeconds += seconds; }

// Replaces the offset as well as the pin: after advance(60), setNow(m) reads exactly m, not m plus
// a minute.
void Clock::setNow(const DateTime& moment) { device() = {moment, 0}; }

void Clock::resetOffset() { device() = {}; }

}  // namespace wl
