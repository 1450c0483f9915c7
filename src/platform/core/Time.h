#pragma once
// Game time (scaled by the time scale; 0 stops it), real time and the fixed step, in seconds.
#include <cstdint>

namespace wl {

namespace Time {
constexpr float fixedDeltaTime = 0.02f;

float deltaTime();          // this frame's scaled time; the fixed step inside FixedUpdate
float unscaledDeltaTime();  // this frame's real time
double time();              // game time since launch
double realtimeSinceStartup();
float timeScale();
void setTimeScale(float scale);  // clamped to >= 0
std::uint64_t frameCount();
}  // namespace Time

}  // namespace wl
