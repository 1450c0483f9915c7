#pragma once
// The vocabulary shared by the simulated advertising networks: which network and kind of advert,
// banner sizes and positions, ad requests, errors and rewards.
#include <string>

namespace wl {

enum class AdNetwork { Primary, Fallback };
// Banner: a top banner; Native: a medium-rectangle banner; the others are full-screen.
enum class AdKind { Banner, Native, Interstitial, Rewarded };

const char* toString(AdNetwork network);
const char* toString(AdKind kind);

// A banner's size in density-independent pixels.
struct AdSize {
    static constexpr int FullWidth = -1;  // as wide as the screen

    int width = 0;
    int height = 0;

    // As wide as the screen; the network picks the height.
    static const AdSize SmartBanner;
    static const AdSize MediumRectangle;  // 300 x 250

    friend bool operator==(const AdSize&, const AdSize&) = default;
};
inline const AdSize AdSize::SmartBanner{AdSize::FullWidth, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};

// Where a banner sits on the screen; Custom places its top left corner at given coordinates.
enum class AdPosition { Top, Bottom, Center, Custom };
const char* toString(AdPosition position);

// What an advert is asked for with. The game asks without targeting options, so a request built
// by the builder is all there is.
class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const;
    };
};
inline AdRequest AdRequest::Builder::Build() const { return AdRequest{}; }

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace wl
