#pragma once
// Settings of the build for the advertising networks: the ad units the facade asks for (the
// defaults of its fields; a scene may author others), the fallback network's game ids, and the
// hashed ids of the devices that get test adverts. All neutral placeholders of this build.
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

// 32 upper-case hexadecimal digits each.
inline constexpr std::array<const char*, 4> testDeviceIds = {
    "00000000000000000000000000000001", "00000000000000000000000000000002", "00000000000000000000000000000003",
    "00000000000000000000000000000004"};

}  // namespace wl::AdSettings
