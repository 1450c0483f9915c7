#pragma once
// The persistent key-value store behind the game's stored settings: int, float and string values.
#include <memory>
#include <string>
#include <string_view>

namespace wl {

// Every write is committed at once. A key holds one value of one type; reading it as another type
// reads as missing (0, 0.0f, ""). Keys are case-sensitive. A store never fails its caller: a file
// that is corrupt, cannot be opened or stops taking writes is reported as one error line, and the
// values go on living in memory for the session where the file cannot hold them. One game at a
// time writes a file: a store opened while another process writes it reads its values and keeps
// its own writes in memory.
class SettingsStore {
public:
    // Opens or creates the store file. A corrupt file is kept aside as `path.corrupt-N` and
    // replaced by a fresh store; a file that cannot be opened gives a store in memory.
    static std::unique_ptr<SettingsStore> openFile(const std::string& path);
    static std::unique_ptr<SettingsStore> openMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // "int", "float" or "string" for the type the key was written with; "" when it is missing.
    std::string kindOf(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // The file the values are written to; empty while they live in memory.
    std::string path() const;
    // Why the values do not reach a file, said to the player ("the store cannot be written",
    // "another game is using the store"); empty while they do.
    std::string unsavedReason() const;

private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace wl
