#pragma once
// The simulated adverts as a phone shows them: banners as strips at their positions, and a
// full-screen advert (interstitial, rewarded video, app-open) over everything, with a countdown
// and a close button. Closing before the countdown ends forfeits the reward. Platform sources only.
#include <cstddef>

#include "platform/window/internal/UiPainter.h"

namespace wl::gl {

class AdvertOverlay {
public:
    static constexpr int kWatchFrames = 5 * 60;  // the countdown, in shown frames (60 a second)
    static Vec2 closeButtonCentre();

    // Draws over the game.
    void draw(UiPainter& painter);
    // After a picture was shown: one more frame of the full-screen advert's countdown.
    void countShownFrame();
    // A press while a full-screen advert is up belongs to it (true): on the close button it
    // ends the advert, anywhere else it taps it. A press on a banner taps the banner.
    bool takePress(Vec2 screenPoint);

private:
    void drawBanners(UiPainter& painter);
    void drawFullScreen(UiPainter& painter, const char* what);

    std::size_t opened_ = 0;  // full-screen adverts opened so far, to see a new one
    int framesUp_ = 0;
};

}  // namespace wl::gl
