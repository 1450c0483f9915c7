/*
 * Hands the process arguments to the command-line runner and returns its result as the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return wl::app::runCommandLine(argc, argv); }
