/*
 * Turns the advertising enums into fixed lower-case names for text output.
 */
#include "platform/services/AdTypes.h"

namespace wl {

const char* toString(AdNetwork network) {
    switch (network) {
        case AdNetwork::Primary: return "primary";
        case AdNetwork::Fallback: return "fallback";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler that warns about unhandled enumerators can point at a newly added one.
    return "?";
}

const char* toString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Native: return "native";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

const char* toString(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::Center: return "center";
        case AdPosition::Custom: return "custom";
    }
    return "?";
}

}  // namespace wl
