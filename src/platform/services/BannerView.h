#pragma once
// A banner of the primary advertising network: created with an ad unit, a size and a place on
// the screen, loaded, shown, hidden and destroyed. It is on screen while it is loaded and shown.
// Held through std::shared_ptr (the network keeps a banner alive while an answer is on its way).
#include <memory>
#include <string>

#include "platform/services/AdEvent.h"
#include "platform/services/AdTypes.h"

namespace wl {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    // Custom position: the banner's top left corner at (x, y).
    BannerView(std::string adUnitId, AdSize size, int x, int y);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;  // the user tapped it and its page opened
    AdEvent<> OnAdClosed;   // that page closed again

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // No more events; it leaves the screen and never loads again.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdKind kind() const;  // Native for the medium rectangle, Banner otherwise
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool isLoaded() const { return loaded_; }
    bool isOnScreen() const { return loaded_ && shown_ && !destroyed_; }

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    int x_ = 0;
    int y_ = 0;
    bool loaded_ = false;
    bool shown_ = true;  // a new banner shows itself once loaded, unless hidden
    bool destroyed_ = false;
    bool onRecord_ = false;
};

}  // namespace wl
