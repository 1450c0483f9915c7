#pragma once
// Build settings for the links the game opens outside itself. Neutral defaults: a release build
// replaces them with the app's own store page and support address.

namespace wl::StoreListing {

inline constexpr const char* kStorePage = "https://store.example/apps/whisker-lane";
inline constexpr const char* kSupportMail = "support@whisker-lane.example";

}  // namespace wl::StoreListing
