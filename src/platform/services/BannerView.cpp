/*
 * Holds a banner's place, size and visibility flags, and passes loading on to the primary network,
 * which reports back through the loaded flag.
 */
#include "platform/services/BannerView.h"

#include "platform/services/internal/AdNetworkState.h"

namespace wl {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(AdPosition::Custom), x_(x), y_(y) {}

// The size alone decides: 300 x 250 gives Native, any other size Banner.
AdKind BannerView::kind() const { return size_ == AdSize::MediumRectangle ? AdKind::Native : AdKind::Banner; }

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    // Listed at the first load only, so reloads add no duplicates. Expired entries are swept out
    // at the same time, which keeps the list from growing with dead banners.
    if (!onRecord_) {
        auto& banners = adNetworks().banners;
        std::erase_if(banners, [](const std::weak_ptr<BannerView>& banner) { return banner.expired(); });
        banners.push_back(weak_from_this());
        onRecord_ = true;
    }
    // A failed reload leaves an already loaded banner on screen.
    loadFromPrimary(shared_from_this(), kind(), adUnitId_, &BannerView::loaded_, &BannerView::destroyed_);
}

void BannerView::Show() { shown_ = true; }
void BannerView::Hide() { shown_ = false; }

void BannerView::Destroy() {
    destroyed_ = true;
    OnAdLoaded.clear();
    OnAdFailedToLoad.clear();
    OnAdOpening.clear();
    OnAdClosed.clear();
}

}  // namespace wl
