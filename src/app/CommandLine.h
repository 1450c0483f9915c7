#pragma once

namespace wl::app {
// Parses the `whisker` command line and runs the chosen command; returns the exit code.
int runCommandLine(int argc, char** argv);
}  // namespace wl::app
