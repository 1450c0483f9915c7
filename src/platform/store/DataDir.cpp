#include "platform/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wl {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// HOME is normally set; a bare service environment may lack it, and the account database knows it.
std::string homeDir() {
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* account = getpwuid(getuid())) home = account->pw_dir;
    }
    return home;
}

}  // namespace

std::string defaultDataDir() {
    const std::string xdgDataHome = environment("XDG_DATA_HOME");
    // The XDG rule: a relative path there is ignored, as if it were unset.
    const bool usable = !xdgDataHome.empty() && xdgDataHome.front() == '/';
    const std::string base = usable ? xdgDataHome : homeDir() + "/.local/share";
    return base + "/whisker";
}

std::string settingsFileIn(const std::string& dir) {
    std::error_code ignored;  // SettingsStore::openFile reports a directory it cannot use
    std::filesystem::create_directories(dir, ignored);
    return dir + "/settings.sqlite";
}

}  // namespace wl
