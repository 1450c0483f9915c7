// The stored-settings reader over any file: the input is the store file of a data folder, opened
// as the game opens its own, read, written and closed.
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;
using namespace wl;

namespace {

// Keys the game stores, one of each kind.
constexpr const char* kKeys[] = {"TotalScore", "SavedQuest1", "Sound", "Scene", "Firstdate"};

void readAndWrite(SettingsStore& store) {
    for (const char* key : kKeys) {
        store.kindOf(key);
        store.hasKey(key);
        store.getInt(key);
        store.getFloat(key);
        store.getString(key);
    }
    store.setInt("TotalScore", store.getInt("TotalScore"));
    store.setFloat("Sound", store.getFloat("Sound"));
    store.setString("Scene", store.getString("Scene"));
    store.deleteKey("Firstdate");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh folder each time: a corrupt store is kept aside beside it, and SQLite keeps its
    // journal there.
    const fs::path folder = fs::path(fuzz::scratchFolder()) / "data";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "settings.sqlite").string();
    fuzz::writeFile(path, fuzz::asText(data, size));
    readAndWrite(*SettingsStore::openFile(path));
    readAndWrite(*SettingsStore::openFile(path));  // what the first session left must open too
    return 0;
}
