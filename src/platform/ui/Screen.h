#pragma once
// The size of the game's screen in pixels. A front end sets it; cameras and the UI read it.
// Screen points have their origin at the bottom left, x to the right and y up.

namespace wl {

namespace Screen {
int width();
int height();
// Sizes below one pixel are taken as one, so that aspect ratios stay defined.
void setSize(int width, int height);
}  // namespace Screen

}  // namespace wl
