#pragma once
// The size of the screen the UI is laid out on, in pixels. A window front end sets it; scripted
// play and tests keep the default, which every new process starts with.

namespace wl {

namespace Screen {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

int width();
int height();
// A size that is not positive is an error line and keeps the current size.
void setSize(int width, int height);
}  // namespace Screen

}  // namespace wl
