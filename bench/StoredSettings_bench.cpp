// One stored-settings write on a file store, beside the bare SQLite statement it comes down to.
#include "platform/store/StoredSettings.h"
#include "platform/store/internal/SettingsFileFormat.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A fresh directory for one benchmark run, removed afterwards.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "whisker-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    bool ok() const { return !path_.empty(); }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void StoredSettingsSetInt(benchmark::State& state) {
    BenchDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    wl::StoredSettings::use(wl::SettingsStore::openFile(dir.file("settings.sqlite")));
    int value = 0;
    for (auto _ : state) wl::StoredSettings::SetInt("coins", ++value);
    wl::StoredSettings::use(nullptr);
}
BENCHMARK(StoredSettingsSetInt);

void RawSqliteInsertOrReplace(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("plain.sqlite").c_str(), &db);
    sqlite3_exec(db, wl::kSettingsFilePragmas, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE plain(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
    // Any failure above shows here: the statement cannot be prepared without the table.
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO plain(key, value) VALUES (?1, ?2)", -1, &insert, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
    } else {
        int value = 0;
        for (auto _ : state) {
            sqlite3_bind_text(insert, 1, "coins", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, ++value);
            const bool done = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
            if (!done) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
        }
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(RawSqliteInsertOrReplace);

}  // namespace
