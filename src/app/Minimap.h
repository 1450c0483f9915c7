#pragma once
// The window's corner map as the game sees it this frame: every live minimap mark in its own
// colour and the place each shown guide arrow points at, around the main camera.
#include "platform/window/Window.h"

namespace wl::app {

// Gold, so the arrow's goal stands out from the marks' own colours.
inline constexpr Color kArrowGoal{1, 0.8f, 0.1f, 1};

MapView minimapView();

}  // namespace wl::app
