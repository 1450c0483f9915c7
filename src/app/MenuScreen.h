#pragma once
// The main menu's screens for text play: the character on show, the rewards and the music.
#include <ostream>

namespace wl::app {

void describeMenuScreens(std::ostream& out);

}  // namespace wl::app
