#pragma once
// Where the game keeps its files on this machine.
#include <string>

namespace wl {

// $XDG_DATA_HOME/whisker when XDG_DATA_HOME is set and not empty, else $HOME/.local/share/whisker.
std::string defaultDataDir();

// The settings file in `dir`, creating the directory and its parents when missing. A directory
// that cannot be made is left to SettingsStore::openFile to report.
std::string settingsFileIn(const std::string& dir);

}  // namespace wl
