/*
 * Holds the process-wide screen size, which starts at 1280 by 720.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/core/ProcessState.h"

namespace wl {
namespace {

constexpr int kLaunchWidth = 1280;
constexpr int kLaunchHeight = 720;

int screenWidth = kLaunchWidth;
int screenHeight = kLaunchHeight;

// Restores the launch size, so that a size set earlier does not carry over.
const ProcessField resetScreen([] {
    screenWidth = kLaunchWidth;
    screenHeight = kLaunchHeight;
});

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
    // For example, setSize(0, 720) stores 1 by 720.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

}  // namespace wl
