#pragma once
// Build settings of the cross-promotion: where the feed of titles lives, the fixed link of the
// plain promotion button, and the bounds of every download. Neutral defaults of this build.
#include <cstddef>

#include "platform/net/HttpClient.h"

namespace wl::CrossPromoSettings {

inline constexpr const char* kFeedAddress = "https://promo.whisker-lane.example/feed.json";
// `whisker --feed URL` or this environment variable point the game at another feed.
inline constexpr const char* kFeedVariable = "WHISKER_FEED";
inline constexpr const char* kPromotionLink = "https://store.example/developer/whisker-lane-games";
inline constexpr const char* kReferrer = "&referrer=utm_source=Marbleway";

inline HttpOptions feedRequest() {
    HttpOptions o;
    o.connectTimeoutSeconds = 5;
    o.totalTimeoutSeconds = 10;
    o.maxBytes = 256 * 1024;
    return o;
}

inline HttpOptions pictureRequest() {
    HttpOptions o;
    o.connectTimeoutSeconds = 5;
    o.totalTimeoutSeconds = 15;
    o.maxBytes = 4 * 1024 * 1024;
    return o;
}

}  // namespace wl::CrossPromoSettings
