#pragma once
// The screen as text, for text play: what a player would see and could press.
#include <string>

namespace wl::app {

std::string describeScreen();

}  // namespace wl::app
