#pragma once
// Settings of the build for the advertising networks: the ad units the facade asks for (the
// defaults of its fields; a scene may author others) and the fallback network's game ids. All
// neutral placeholders of this build; the test devices are the consent step's settings.
#include <array>

namespace wl::AdSettings {

// Slot k of each pool uses entry k.
inline constexpr std::array<const char*, 3> topBannerUnits = {"unit/top-banner-0", "unit/top-banner-1",
                                                              "unit/top-banner-2"};
inline constexpr std::array<const char*, 3> mediumRectangleUnits = {
    "unit/medium-rectangle-0", "unit/medium-rectangle-1", "unit/medium-rectangle-2"};
inline constexpr std::array<const char*, 3> interstitialUnits = {"unit/interstitial-0", "unit/interstitial-1",
                                                                 "unit/interstitial-2"};
inline constexpr const char* rewardedVideoUnit = "unit/rewarded-video";

inline constexpr const char* fallbackAndroidGameId = "fallback-game-android";
inline constexpr const char* fallbackIOSGameId = "fallback-game-ios";

}  // namespace wl::AdSettings
