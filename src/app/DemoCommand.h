#pragma once
#include <iosfwd>
#include <string>

namespace wl::app {

// `whisker demo`: plays the shipped walkthrough (content/scenarios/demo.scenario) from a fresh
// store in a temporary data folder, showing its progress, and ends with a summary. Returns the
// exit code: 0 when every step and expectation of the walkthrough held.
int runDemo(const std::string& contentDir, std::ostream& out);

}  // namespace wl::app
