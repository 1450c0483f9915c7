#pragma once
#include <string>
#include <vector>

namespace wl::app {

// `whisker window [--data-dir DIR]`: plays in a desktop window until the person closes it or
// the game quits. Returns the exit code; kNoWindow when no window can be opened.
constexpr int kNoWindow = 3;
int playInWindow(const std::vector<std::string>& args, const std::string& contentDir);

}  // namespace wl::app
