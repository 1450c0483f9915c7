#pragma once
// The process-wide random source. Seeded, so that the same seed always gives the same sequence:
// a process starts from a fixed seed, or from the launch seed when one was given (`--seed`).
#include <cstdint>

#include "platform/core/Math.h"

namespace wl {

namespace Random {
void seed(std::uint32_t seed);
// The seed every process reset starts from; it outlives resets until cleared.
void setLaunchSeed(std::uint32_t seed);
void clearLaunchSeed();

// An integer in [min, maxExclusive); `min` when the range is empty.
int Range(int min, int maxExclusive);
// A number between `min` and `maxInclusive`, both included (in either order).
float Range(float min, float maxInclusive);
// A number in [0, 1], both included.
float value();
Vec3 insideUnitSphere();
Vec2 insideUnitCircle();
}  // namespace Random

}  // namespace wl
