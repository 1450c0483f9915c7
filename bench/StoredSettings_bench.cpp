#include "platform/store/StoredSettings.h"
#include "platform/store/internal/SettingsFileFormat.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "Interleaved.h"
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

// One committed write through the store beside the bare SQLite autocommit it comes down to: the
// same row of the same table in the same file, through a second connection with the same
// pragmas. Durability of both: WAL with synchronous=NORMAL, so a committed write survives the
// process being killed at any moment (it is in the WAL, which the system keeps); a power cut or
// a system crash can take the writes since the last checkpoint, and never damages the file.
void StoredSettingsWriteBesideRawSqlite(benchmark::State& state) {
    BenchDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const std::string file = dir.file("settings.sqlite");
    wl::StoredSettings::use(wl::SettingsStore::openFile(file));
    wl::StoredSettings::SetInt("coins", 0);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, wl::kSettingsFilePragmas, nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES (?1, ?2, ?3)", -1, &upsert,
                           nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
    } else {
        int value = 0;
        wl::bench::interleave(
            state, "store", [&] { wl::StoredSettings::SetInt("coins", ++value); }, "raw",
            [&] {
                sqlite3_bind_text(upsert, 1, "coins", -1, SQLITE_STATIC);
                sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(upsert, 3, ++value);
                sqlite3_step(upsert);
                sqlite3_reset(upsert);
            });
        if (wl::StoredSettings::GetInt("coins") != value) state.SkipWithError("the raw writes did not reach the store");
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    wl::StoredSettings::use(nullptr);
}
BENCHMARK(StoredSettingsWriteBesideRawSqlite)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(wl::bench::withSpread);

}  // namespace
