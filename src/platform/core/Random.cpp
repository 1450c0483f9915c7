#include "platform/core/Random.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <random>

#include "platform/core/ProcessState.h"

namespace wl {
namespace {

constexpr std::uint32_t kDefaultSeed = 20240611;

// Values are made from the generator's raw output by our own arithmetic, not by the standard
// distributions, whose results differ between standard libraries.
std::mt19937& generator() {
    static std::mt19937 g(kDefaultSeed);
    return g;
}

std::optional<std::uint32_t>& launchSeed() {
    static std::optional<std::uint32_t> s;
    return s;
}

const ProcessField resetRandom([] { generator().seed(launchSeed().value_or(kDefaultSeed)); });

// Uniform in [0, span) without modulo bias; span is at least 1.
std::uint64_t below(std::uint64_t span) {
    constexpr std::uint64_t outcomes = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
    const std::uint64_t usable = outcomes - outcomes % span;
    std::uint64_t draw = generator()();
    while (draw >= usable) draw = generator()();
    return draw % span;
}

float signedUnit() { return Random::value() * 2 - 1; }

}  // namespace

void Random::seed(std::uint32_t seed) { generator().seed(seed); }
void Random::setLaunchSeed(std::uint32_t seed) { launchSeed() = seed; }
void Random::clearLaunchSeed() { launchSeed().reset(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - min);
    return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(below(span)));
}

float Random::Range(float min, float maxInclusive) {
    // Rounding in the sum could step just past an end.
    return std::clamp(min + (maxInclusive - min) * value(), std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(generator()()) / std::numeric_limits<std::uint32_t>::max());
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{signedUnit(), signedUnit(), signedUnit()};
        if (p.sqrLength() <= 1) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{signedUnit(), signedUnit()};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

}  // namespace wl
