#pragma once
// How the settings file is opened, shared by the store and its benchmark.

namespace wl {

// WAL + synchronous=NORMAL: commits survive a killed process (they are in the OS at once) with no fsync per write.
inline constexpr const char* kSettingsFilePragmas = "PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL;";

}  // namespace wl
