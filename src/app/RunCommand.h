#pragma once
#include <string>
#include <vector>

namespace wl::app {

// `whisker run FILE... [--fresh] [--seed N] [--data-dir DIR] [--log FILE] [--window [--shots DIR]]`:
// scripted play, in a window when asked (`shot NAME` then writes DIR/NAME.png).
// Prints one line per expectation and `N passed, M failed`; returns the exit code.
int runScenarios(const std::vector<std::string>& args, const std::string& contentDir);

}  // namespace wl::app
