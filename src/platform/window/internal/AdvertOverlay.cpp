/*
 * Paints the simulated adverts over what is already drawn and decides what a press on them does.
 * The simulators hold what is showing, and each draw or press asks them anew; the overlay itself
 * keeps just a count of opened adverts and of pictures shown since the last one opened. draw
 * restarts the second count when the first changes, countShownFrame advances it, and both the
 * countdown and the closing of an advert measure it against kWatchFrames.
 */
#include "platform/window/internal/AdvertOverlay.h"

#include <string>

#include "platform/services/AdSimulator.h"
#include "platform/services/AppOpenAd.h"
#include "platform/ui/Screen.h"

namespace wl::gl {
namespace {

constexpr Color kBanner{0.16f, 0.16f, 0.2f, 0.92f};
constexpr Color kCurtain{0.07f, 0.07f, 0.1f, 0.97f};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kClose{0.85f, 0.25f, 0.2f, 1};
constexpr float kCloseHalf = 30;
constexpr int kTopCentre = 1, kCentre = 4;

float screenWidth() { return static_cast<float>(Screen::width()); }
float screenHeight() { return static_cast<float>(Screen::height()); }

// Used as a change signal: the total differs after a new advert opens, even when it follows
// another without a gap.
std::size_t openedSoFar() {
    return AdSimulator::fullScreenShown().size() + static_cast<std::size_t>(AppOpenSimulator::adsShown());
}

// An app-open advert goes first if both kinds are up, the same choice takePress makes. Null means
// no full-screen advert.
const char* fullScreenUp() {
    if (AppOpenSimulator::onScreen()) return "App-open advert";
    std::optional<ShowingFullScreen> up = AdSimulator::showing().fullScreen;
    if (!up) return nullptr;
    return up->kind == AdKind::Rewarded ? "Rewarded video" : "Advert";
}

bool inside(Vec2 p, Vec2 centre, float half) {
    return p.x >= centre.x - half && p.x <= centre.x + half && p.y >= centre.y - half && p.y <= centre.y + half;
}

struct Strip {
    Vec2 low, high;
    bool contains(Vec2 p) const { return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y; }
};

// Where a banner sits, in logical screen pixels (origin bottom-left); custom places are given
// from the top left, as the networks measure them.
Strip stripOf(const ShowingBanner& banner) {
    // FullWidth is a marker, not a pixel count, and is replaced by the screen's width.
    float width = banner.size.width == AdSize::FullWidth ? screenWidth() : static_cast<float>(banner.size.width);
    float height = static_cast<float>(banner.size.height);
    Vec2 low{(screenWidth() - width) * 0.5f, 0};
    switch (banner.position) {
        case AdPosition::Top: low.y = screenHeight() - height; break;
        case AdPosition::Bottom: low.y = 0; break;
        case AdPosition::Center: low.y = (screenHeight() - height) * 0.5f; break;
        // Replaces the centred x as well and flips y: on a 720 high screen, y = 100 with height 50
        // gives a bottom edge at 570 and a top edge at 620.
        case AdPosition::Custom: low = {static_cast<float>(banner.x), screenHeight() - static_cast<float>(banner.y) - height}; break;
    }
    return {low, {low.x + width, low.y + height}};
}

}  // namespace

Vec2 AdvertOverlay::closeButtonCentre() { return {screenWidth() - 50, screenHeight() - 50}; }

void AdvertOverlay::draw(UiPainter& painter) {
    painter.begin();
    drawBanners(painter);
    // Must come before the countdown is drawn, or a new advert would start with the previous one's
    // time.
    if (openedSoFar() != opened_) {
        opened_ = openedSoFar();
        framesUp_ = 0;
    }
    if (const char* what = fullScreenUp()) drawFullScreen(painter, what);
}

void AdvertOverlay::countShownFrame() {
    if (fullScreenUp()) ++framesUp_;
}

void AdvertOverlay::drawBanners(UiPainter& painter) {
    for (const ShowingBanner& banner : AdSimulator::showing().banners) {
        Strip strip = stripOf(banner);
        painter.fill(strip.low, strip.high, kBanner);
        // Text takes 45% of the strip's height, at most 20: a 32 pixel strip gets 14.4, a 50 pixel
        // one 20.
        painter.write(std::string("Advert: ") + toString(banner.kind) + " (" + toString(banner.network) + ")",
                      std::min(20.0f, (strip.high.y - strip.low.y) * 0.45f), strip.low, strip.high, kCentre, kInk);
    }
}

void AdvertOverlay::drawFullScreen(UiPainter& painter, const char* what) {
    const Vec2 low{0, 0}, high{screenWidth(), screenHeight()};
    painter.fill(low, high, kCurtain);
    painter.write(what, 56, {0, screenHeight() * 0.55f}, {screenWidth(), screenHeight() * 0.75f}, kCentre, kInk);
    // Rounds up to whole seconds at 60 pictures each: 61 remaining give 2, 60 give 1 and 0 give 0.
    // "Finished" thus appears exactly when framesUp_ reaches kWatchFrames, the test takePress
    // uses.
    const int left = (kWatchFrames - framesUp_ + 59) / 60;
    std::string countdown = left > 0 ? "Ends in " + std::to_string(left) + " s; closing now gives no reward"
                                     : "Finished: close it to go back to the game";
    painter.write(countdown, 28, {0, screenHeight() * 0.35f}, {screenWidth(), screenHeight() * 0.5f}, kTopCentre, kInk);
    const Vec2 c = closeButtonCentre();
    painter.fill({c.x - kCloseHalf, c.y - kCloseHalf}, {c.x + kCloseHalf, c.y + kCloseHalf}, kClose);
    painter.write("X", 32, {c.x - kCloseHalf, c.y - kCloseHalf}, {c.x + kCloseHalf, c.y + kCloseHalf}, kCentre, kInk);
}

// Returns true when an advert consumed the press.
bool AdvertOverlay::takePress(Vec2 screenPoint) {
    if (!fullScreenUp()) {
        for (const ShowingBanner& banner : AdSimulator::showing().banners)
            if (stripOf(banner).contains(screenPoint)) {
                AdSimulator::tapBanner();
                return true;
            }
        return false;
    }
    const bool appOpen = AppOpenSimulator::onScreen();
    if (inside(screenPoint, closeButtonCentre(), kCloseHalf)) {
        // Only the other full-screen adverts are told whether they were watched to the end.
        if (appOpen)
            AppOpenSimulator::close();
        else
            AdSimulator::endFullScreen(framesUp_ >= kWatchFrames);
    } else if (appOpen) {
        AppOpenSimulator::click();
    } else {
        AdSimulator::tapFullScreen();
    }
    // A full-screen advert consumes every press, wherever it lands.
    return true;
}

}  // namespace wl::gl
