#pragma once
// Build settings for the links the game opens outside itself. Neutral defaults: a release build
// replaces them with the app's own store page and support address.
#include <string_view>

namespace wl::StoreListing {

// The store's pages of apps are the prefix followed by the app's package identifier.
inline constexpr std::string_view kStorePrefix = "https://store.example/apps/";
inline constexpr std::string_view kPackageIdentifier = "whisker-lane";
inline constexpr const char* kStorePage = "https://store.example/apps/whisker-lane";
static_assert(std::string_view(kStorePage).starts_with(kStorePrefix) &&
                  std::string_view(kStorePage).substr(kStorePrefix.size()) == kPackageIdentifier,
              "the store page is the prefix followed by the package identifier");
// The store app's own link scheme ("market://details?id=..."), opened like http and https.
inline constexpr std::string_view kStoreScheme = "market";
inline constexpr const char* kSupportMail = "support@whisker-lane.example";

}  // namespace wl::StoreListing
