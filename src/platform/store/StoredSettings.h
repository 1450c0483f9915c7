#pragma once
// The game's stored settings: a process-wide facade on the current SettingsStore.
#include "platform/store/SettingsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace wl {

// Until a store is installed, the current one lives in memory, so tests and tools need no set-up.
class StoredSettings {
public:
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Makes `store` the current one; a null store installs a fresh one in memory.
    static void use(std::unique_ptr<SettingsStore> store);
    static SettingsStore& store();
};

}  // namespace wl
