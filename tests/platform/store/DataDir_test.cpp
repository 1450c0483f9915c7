/*
 * Checks where the data directory is placed and how the settings file path is built under it. The
 * first part varies the environment through a guard that restores it, and the second works in
 * scratch directories on the real file system.
 */
#include "platform/store/DataDir.h"

#include "platform/store/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace wl;
using wl::testing_support::ScratchDir;
using wl::testing_support::writeBytes;

namespace {

// Sets or unsets an environment variable for one scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the variable is changed, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) saved_ = old;
        set(value);
    }
    ~ScopedEnv() { set(saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // An empty string sets the variable to empty while nullopt removes it; the cases below test
    // the two separately.
    void set(const std::optional<std::string>& value) {
        if (value) setenv(name_, value->c_str(), 1);
        else unsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // Just the absolute path is used; empty, unset and relative values fall back to the directory
    // under HOME.
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/whisker"},
        {"", "/home/tom/.local/share/whisker"},
        {std::nullopt, "/home/tom/.local/share/whisker"},
        {"relative/data", "/home/tom/.local/share/whisker"},
    };
    for (const Case& c : cases) {
        ScopedEnv home("HOME", "/home/tom");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(defaultDataDir(), c.expected) << c.xdgDataHome.value_or("(unset)");
    }
}

TEST(DataDir, SettingsFileInCreatesTheMissingDirectories) {
    ScratchDir scratch;
    const std::string dir = scratch.file("a/b/whisker");
    EXPECT_EQ(settingsFileIn(dir), dir + "/settings.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(DataDir, SettingsFileInNamesTheFileEvenWhenTheDirectoryCannotBeMade) {
    ScratchDir scratch;
    // A regular file in the parent's place makes creating the directory fail, yet the path must
    // still come back.
    writeBytes(scratch.file("taken"), "a file where the directory would go");
    EXPECT_EQ(settingsFileIn(scratch.file("taken") + "/whisker"), scratch.file("taken") + "/whisker/settings.sqlite");
}

}  // namespace
