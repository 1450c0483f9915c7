#pragma once
// Hands a web address to the desktop's opener. Platform sources only.
#include <string>

namespace wl::gl {

// Runs `xdg-open URL` directly, with no shell, so the address is one argument whatever it holds.
// An address that is not http, https or mailto, or that could read as an option, is refused
// with an error line.
void openWithDesktop(const std::string& url);

}  // namespace wl::gl
