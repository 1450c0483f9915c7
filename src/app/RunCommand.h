#pragma once
#include <string>
#include <vector>

namespace wl::app {

// `whisker run FILE|DIR... [--fresh] [--seed N] [--data-dir DIR] [--log FILE] [--window [--shots DIR]]`:
// scripted play of the files named and of every .scenario file of the folders named, in name
// order; in a window when asked (`shot NAME` then writes DIR/NAME.png). Prints one line per
// expectation and `N passed, M failed`; returns the exit code, non-zero when anything failed or
// nothing was there to run.
int runScenarios(const std::vector<std::string>& args, const std::string& contentDir);

}  // namespace wl::app
