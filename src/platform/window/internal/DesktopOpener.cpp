/*
 * Checks an address by its scheme, starts xdg-open on it as a child process, and leaves a detached
 * thread to collect the child's exit.
 */
#include "platform/window/internal/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace wl::gl {
namespace {

bool openable(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.starts_with(scheme)) return true;
    return false;
}

}  // namespace

void openWithDesktop(const std::string& url) {
    if (!openable(url)) {
        Debug::LogError("not opening " + url + ": only http, https and mailto addresses are handed to the desktop");
        return;
    }
    std::string program = "xdg-open";
    // The argument list needs writable pointers, hence the string copy of the program name, and
    // must end with null.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp returns an error number, not -1, so anything but zero is a failure.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogError("cannot run xdg-open to open " + url);
        return;
    }
    // The opener returns at once; waiting on it elsewhere keeps the game's frames going.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace wl::gl
