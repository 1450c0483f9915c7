#include "app/CommandLine.h"

#include <cstdio>
#include <string>

namespace wl::app {

int runCommandLine(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    std::fprintf(stderr, "whisker: unknown command '%s'\n", command.c_str());
    return 2;
}

}  // namespace wl::app
