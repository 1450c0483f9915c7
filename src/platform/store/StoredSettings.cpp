/*
 * Forwards each static settings call to one process-wide SettingsStore, which starts in memory and
 * can be replaced while the program runs.
 */
#include "platform/store/StoredSettings.h"

namespace wl {
namespace {

// Built on first use, so a settings call made during static initialisation in another file still
// finds a store.
std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store = SettingsStore::openMemory();
    return store;
}

}  // namespace

int StoredSettings::GetInt(std::string_view key) { return store().getInt(key); }
void StoredSettings::SetInt(std::string_view key, int value) { store().setInt(key, value); }
float StoredSettings::GetFloat(std::string_view key) { return store().getFloat(key); }
void StoredSettings::SetFloat(std::string_view key, float value) { store().setFloat(key, value); }
std::string StoredSettings::GetString(std::string_view key) { return store().getString(key); }
void StoredSettings::SetString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool StoredSettings::HasKey(std::string_view key) { return store().hasKey(key); }
void StoredSettings::DeleteKey(std::string_view key) { store().deleteKey(key); }
void StoredSettings::DeleteAll() { store().deleteAll(); }

void StoredSettings::use(std::unique_ptr<SettingsStore> store) {
    // The assignment destroys the previous store, so a reference taken from store() earlier must
    // not be used after this.
    current() = store ? std::move(store) : SettingsStore::openMemory();
}

SettingsStore& StoredSettings::store() { return *current(); }

}  // namespace wl
