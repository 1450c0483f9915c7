#pragma once
// Game time (scaled by the time scale; 0 stops it), real time and the fixed step, in seconds.
#include <cstdint>

namespace wl {

namespace Time {
constexpr float fixedDeltaTime = 0.02f;

namespace detail {
// The engine's clocks, advanced by the frame. Plain data read inline: components read the
// frame time every frame.
struct Clocks {
    double time = 0, realTime = 0, fixedAccumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
};
extern constinit Clocks clocks;
}  // namespace detail

// This frame's scaled time; the fixed step inside FixedUpdate.
inline float deltaTime() { return detail::clocks.inFixedStep ? fixedDeltaTime : detail::clocks.deltaTime; }
inline float unscaledDeltaTime() { return detail::clocks.unscaledDeltaTime; }  // this frame's real time
inline double time() { return detail::clocks.time; }                           // game time since launch
inline double realtimeSinceStartup() { return detail::clocks.realTime; }
inline float timeScale() { return detail::clocks.timeScale; }
void setTimeScale(float scale);  // clamped to >= 0
inline std::uint64_t frameCount() { return detail::clocks.frameCount; }
}  // namespace Time

}  // namespace wl
