/*
 * Holds the screen size in pixels as process state, which a process reset returns to the default.
 */
#include "platform/Screen.h"

#include <string>

#include "platform/Log.h"
#include "platform/ProcessState.h"

namespace wl {
namespace {

struct Size {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

Size screenSize;
const ProcessField resetScreen([] { screenSize = Size{}; });

}  // namespace

int Screen::width() { return screenSize.width; }
int Screen::height() { return screenSize.height; }

void Screen::setSize(int width, int height) {
    // One bad side rejects the pair: 800x0 logs an error and leaves both the current width and
    // height alone.
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen: size " + std::to_string(width) + "x" + std::to_string(height) + " is not a screen size");
        return;
    }
    screenSize = {width, height};
}

}  // namespace wl
