#pragma once
// How the device is held. The game asks for an orientation; a front end may follow it.

namespace wl {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace Screen {
ScreenOrientation orientation();  // LandscapeLeft at launch
void setOrientation(ScreenOrientation orientation);
}  // namespace Screen

}  // namespace wl
