#include "platform/store/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/store/internal/SettingsFileFormat.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace wl {
namespace {

namespace fs = std::filesystem;

// SQLite keeps a table's text from "CREATE TABLE" on, so a sound file's schema reads exactly this.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr int kLockWaitMilliseconds = 2000;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file is there but does not hold a sound settings store.
struct CorruptFile : SqlError {
    using SqlError::SqlError;
};

std::string describeError(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    const int code = sqlite3_errcode(db);
    if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && sqlite3_system_errno(db) != 0)
        text += std::string(": ") + std::strerror(sqlite3_system_errno(db));
    return text;
}

[[noreturn]] void throwError(sqlite3* db) {
    const int code = sqlite3_errcode(db);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw CorruptFile(describeError(db));
    throw SqlError(describeError(db));
}

// close_v2 defers the close until the last statement is finalized, whatever the order.
struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// One run of a prepared statement: binds in order, steps, and leaves the statement reset and
// unbound, so that bound text never outlives the caller's strings.
class Run {
public:
    explicit Run(const Statement& statement) : statement_(statement.get()) {}
    ~Run() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    Run& bind(std::string_view text) {
        // A null pointer would bind SQL NULL, which is not the empty string.
        const char* chars = text.data() != nullptr ? text.data() : "";
        return check(sqlite3_bind_text(statement_, ++slot_, chars, static_cast<int>(text.size()), SQLITE_STATIC));
    }
    Run& bind(int value) { return check(sqlite3_bind_int(statement_, ++slot_, value)); }
    Run& bind(float value) { return check(sqlite3_bind_double(statement_, ++slot_, value)); }

    // Steps once: true when a row came, false when the statement is done.
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throwError(sqlite3_db_handle(statement_));
    }

private:
    Run& check(int result) {
        if (result != SQLITE_OK) throwError(sqlite3_db_handle(statement_));
        return *this;
    }

    sqlite3_stmt* statement_;
    int slot_ = 0;
};

// How each value type is kept in the table.
template <class Value>
struct Stored;

template <>
struct Stored<int> {
    static constexpr const char* kind = "int";
    static constexpr int missing = 0;
    static int column(sqlite3_stmt* row) { return sqlite3_column_int(row, 0); }
};

template <>
struct Stored<float> {
    static constexpr const char* kind = "float";
    static constexpr float missing = 0.0f;
    // SQLite has no NaN: it binds one as NULL, so a NULL float reads back as NaN.
    static float column(sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(row, 0));
    }
};

template <>
struct Stored<std::string> {
    static constexpr const char* kind = "string";
    static inline const std::string missing;
    static std::string column(sqlite3_stmt* row) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return chars != nullptr ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))) : "";
    }
};

Connection connect(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    if (raw == nullptr) throw std::bad_alloc();
    Connection connection(raw);
    if (result != SQLITE_OK) throwError(raw);
    return connection;
}

void execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throwError(db);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) throwError(db);
    return Statement(raw);
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

void checkIntegrity(sqlite3* db) {
    const Statement check = prepare(db, "PRAGMA quick_check(1)");
    Run run(check);
    run.step();
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0)
        throw CorruptFile("integrity check: " + oneLine(verdict != nullptr ? verdict : "no verdict"));
}

// True when the file holds no schema yet; throws when it holds anything but the settings table.
bool checkSchemaIsEmpty(sqlite3* db) {
    const Statement schema = prepare(db, "SELECT sql FROM sqlite_schema");
    Run run(schema);
    if (!run.step()) return true;
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
    const bool ours = sql != nullptr && std::strcmp(sql, kCreateTable) == 0;
    if (!ours || run.step()) throw CorruptFile("its tables are not those of a settings store");
    return false;
}

// A closing connection folds the write-ahead log into the file; a file being checked must keep its
// bytes, so that happens only once it has been found sound.
void setCheckpointOnClose(sqlite3* db, bool on) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

// A log beside the file that holds writes SQLite has not yet folded into it.
bool hasPendingLog(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path + "-wal", error);
    return !error && size > 0;
}

// The file as an SQLite address that reads it as unchanging: no lock, no index, no log.
std::string unchangingUri(const std::string& path) {
    constexpr const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || std::strchr("/-._~", c) != nullptr) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri + "?immutable=1";
}

// One open connection with the statements the store runs on it.
class Database {
public:
    static Database openFile(const std::string& path) {
        Connection connection = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3* db = connection.get();
        // A second game on the same folder holds the lock for a moment per write: wait for it.
        sqlite3_busy_timeout(db, kLockWaitMilliseconds);
        if (sqlite3_db_readonly(db, "main") == 1) throw SqlError("the file is read-only");
        setCheckpointOnClose(db, false);
        checkIntegrity(db);
        const bool fresh = checkSchemaIsEmpty(db);
        execute(db, kSettingsFilePragmas);
        if (fresh) execute(db, kCreateTable);
        setCheckpointOnClose(db, true);
        return Database(std::move(connection));
    }

    static Database openMemory() {
        Connection connection = connect(":memory:", SQLITE_OPEN_READWRITE);
        execute(connection.get(), kCreateTable);
        return Database(std::move(connection));
    }

    static Database memoryCopyOf(sqlite3* source) {
        Connection connection = connect(":memory:", SQLITE_OPEN_READWRITE);
        sqlite3_backup* backup = sqlite3_backup_init(connection.get(), "main", source, "main");
        if (backup == nullptr) throwError(connection.get());
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK) throwError(connection.get());
        return Database(std::move(connection));
    }

    // What a file that cannot be written still holds, copied into memory; empty if it cannot be read.
    // Reading a file in write-ahead-log mode needs its shared-memory index, which a read-only
    // folder or a full disk cannot make. Such a file is then read as unchanging, or, when a log
    // beside it holds writes not yet folded in, through a private copy of the two.
    static Database memoryCopyOfReadable(const std::string& path) {
        try {
            return memoryCopyOfSound(path, SQLITE_OPEN_READONLY);
        } catch (const SqlError&) {
            // Try it without the index.
        }
        try {
            if (hasPendingLog(path)) return memoryCopyOfPrivateCopy(path);
            return memoryCopyOfSound(unchangingUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        } catch (const SqlError&) {
            // Nothing readable there: the session starts empty.
        }
        return openMemory();
    }

    sqlite3* handle() const { return connection_.get(); }

    template <class Value>
    Value read(std::string_view key) {
        Run run(select_);
        run.bind(key).bind(Stored<Value>::kind);
        return run.step() ? Stored<Value>::column(select_.get()) : Stored<Value>::missing;
    }

    template <class Value, class Argument>
    void write(std::string_view key, Argument value) {
        Run run(upsert_);
        run.bind(key).bind(Stored<Value>::kind).bind(value).step();
    }

    bool has(std::string_view key) {
        Run run(has_);
        return run.bind(key).step();
    }

    std::string kindOf(std::string_view key) {
        Run run(kind_);
        if (!run.bind(key).step()) return "";
        return Stored<std::string>::column(kind_.get());
    }

    void erase(std::string_view key) {
        Run run(erase_);
        run.bind(key).step();
    }

    void eraseAll() {
        Run run(eraseAll_);
        run.step();
    }

private:
    static Database memoryCopyOfSound(const std::string& name, int flags) {
        Connection connection = connect(name, flags);
        checkIntegrity(connection.get());
        return checkSchemaIsEmpty(connection.get()) ? openMemory() : memoryCopyOf(connection.get());
    }

    static Database memoryCopyOfPrivateCopy(const std::string& path) {
        const TemporaryFolder folder("whisker-store");
        if (folder.path().empty()) throw SqlError("cannot make a temporary folder");
        const std::string copy = folder.path() + "/settings.sqlite";
        std::error_code error;
        fs::copy_file(path, copy, error);
        if (!error) fs::copy_file(path + "-wal", copy + "-wal", error);
        if (error) throw SqlError("cannot copy it (" + error.message() + ")");
        return memoryCopyOfSound(copy, SQLITE_OPEN_READWRITE);
    }

    explicit Database(Connection connection)
        : connection_(std::move(connection)),
          select_(prepare(connection_.get(), "SELECT value FROM settings WHERE key = ?1 AND kind = ?2")),
          upsert_(prepare(connection_.get(), "INSERT OR REPLACE INTO settings(key, kind, value) VALUES (?1, ?2, ?3)")),
          has_(prepare(connection_.get(), "SELECT 1 FROM settings WHERE key = ?1")),
          kind_(prepare(connection_.get(), "SELECT kind FROM settings WHERE key = ?1")),
          erase_(prepare(connection_.get(), "DELETE FROM settings WHERE key = ?1")),
          eraseAll_(prepare(connection_.get(), "DELETE FROM settings")) {}

    Connection connection_;
    Statement select_;
    Statement upsert_;
    Statement has_;
    Statement kind_;
    Statement erase_;
    Statement eraseAll_;
};

constexpr const char* kInMemoryForTheSession = "settings are kept in memory for this session";

std::string firstFreeAsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
    }
}

// Moves the file to `aside`, with the sidecar files SQLite keeps beside it.
std::error_code moveAside(const std::string& path, const std::string& aside) {
    std::error_code error;
    fs::rename(path, aside, error);
    for (const char* suffix : kSidecarSuffixes) {
        if (error) break;
        if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
    }
    return error;
}

// The database a store runs on, and the file it writes to (empty while in memory).
struct Backing {
    Database db;
    std::string path;
};

Backing inMemory(Database db) { return {std::move(db), ""}; }

Backing replaceCorrupt(const std::string& path, const std::string& problem) {
    const std::string aside = firstFreeAsideName(path);
    if (const std::error_code error = moveAside(path, aside)) {
        Debug::LogError("Stored settings: " + problem + " and cannot be moved aside to " + aside + " (" +
                        error.message() + "); " + kInMemoryForTheSession);
        return inMemory(Database::openMemory());
    }
    try {
        Backing fresh{Database::openFile(path), path};
        Debug::LogError("Stored settings: " + problem + "; kept it as " + aside + " and started a fresh store");
        return fresh;
    } catch (const SqlError& failure) {
        Debug::LogError("Stored settings: " + problem + "; kept it as " + aside + " but cannot start a fresh store (" +
                        failure.what() + "); " + kInMemoryForTheSession);
        return inMemory(Database::openMemory());
    }
}

// SQLite's file header alone is 100 bytes: anything shorter is a torn or foreign file, not a
// store. A missing file is where a fresh store starts.
constexpr std::uintmax_t kShortestStore = 100;

// Why the path cannot hold a store as it is (empty when it can). Opening a FIFO or a device would
// block or read what is not ours, so only its type is looked at. A directory is left for
// openFile to report: it may hold the player's own files.
std::string unusableFileProblem(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status) || fs::is_directory(status)) return "";
    if (!fs::is_regular_file(status)) return path + " is not a regular file";
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size < kShortestStore)
        return path + " is corrupt (" + std::to_string(size) + " bytes, too short for a settings store)";
    return "";
}

Backing openBacking(const std::string& path) {
    if (const std::string problem = unusableFileProblem(path); !problem.empty()) return replaceCorrupt(path, problem);
    try {
        return {Database::openFile(path), path};
    } catch (const CorruptFile& corruption) {
        return replaceCorrupt(path, path + " is corrupt (" + corruption.what() + ")");
    } catch (const SqlError& failure) {
        Debug::LogError("Stored settings: cannot open " + path + " for writing (" + failure.what() + "); " +
                        kInMemoryForTheSession);
        return inMemory(Database::memoryCopyOfReadable(path));
    }
}

// The lock file beside the store, held by the one game that writes the store for as long as it
// runs, so that a second game on the same folder knows it may only read. The system lets it go
// when the process ends, however it ends. Stores of one process share it, so a game may open its
// own store again.
class GameLock {
public:
    struct Attempt {
        std::shared_ptr<GameLock> held;  // null when no lock file can be made there
        bool heldByAnotherGame = false;
    };

    static Attempt take(const std::string& path) {
        // Opening it for reading is enough to lock it, so a lock file another user made still serves.
        const int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return {};  // a folder where it cannot be made cannot take the store's writes either
        auto lock = std::make_shared<GameLock>(fd);
        struct stat identity {};
        if (fstat(fd, &identity) != 0) return {};
        std::weak_ptr<GameLock>& ours = heldByThisProcess()[{identity.st_dev, identity.st_ino}];
        if (std::shared_ptr<GameLock> shared = ours.lock()) return {shared, false};
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) return {nullptr, errno == EWOULDBLOCK};
        ours = lock;
        return {lock, false};
    }

    explicit GameLock(int fd) : fd_(fd) {}
    ~GameLock() { ::close(fd_); }
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

private:
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<GameLock>>& heldByThisProcess() {
        static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<GameLock>> locks;
        return locks;
    }

    int fd_;
};

}  // namespace

struct SettingsStore::Impl {
    Backing current;
    std::shared_ptr<GameLock> lock;
    bool usedByAnotherGame = false;

    static std::unique_ptr<Impl> open(const std::string& path) {
        GameLock::Attempt lock = GameLock::take(path);
        if (!lock.heldByAnotherGame) return std::make_unique<Impl>(Impl{openBacking(path), std::move(lock.held), false});
        Debug::LogError("Stored settings: another game is using " + path + "; its values are read, and " +
                        kInMemoryForTheSession);
        return std::make_unique<Impl>(Impl{inMemory(Database::memoryCopyOfReadable(path)), nullptr, true});
    }

    // Runs `use` on the database; if the file fails it, the values move to memory and it runs there.
    template <class Use>
    auto run(Use use) {
        try {
            return use(current.db);
        } catch (const SqlError& failure) {
            continueInMemory(failure.what());
            return use(current.db);
        }
    }

    void continueInMemory(const std::string& failure) {
        std::string loss;
        try {
            current.db = Database::memoryCopyOf(current.db.handle());
        } catch (const SqlError& copyFailure) {
            current.db = Database::openMemory();
            loss = ", and its values could not be read (" + std::string(copyFailure.what()) + ")";
        }
        Debug::LogError("Stored settings: " + current.path + " can no longer be used (" + failure + ")" + loss + "; " +
                        kInMemoryForTheSession);
        current.path.clear();
    }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::string& path) {
    return std::unique_ptr<SettingsStore>(new SettingsStore(Impl::open(path)));
}

std::unique_ptr<SettingsStore> SettingsStore::openMemory() {
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(std::make_unique<Impl>(Impl{inMemory(Database::openMemory()), nullptr, false})));
}

int SettingsStore::getInt(std::string_view key) const {
    return impl_->run([&](Database& db) { return db.read<int>(key); });
}

float SettingsStore::getFloat(std::string_view key) const {
    return impl_->run([&](Database& db) { return db.read<float>(key); });
}

std::string SettingsStore::getString(std::string_view key) const {
    return impl_->run([&](Database& db) { return db.read<std::string>(key); });
}

void SettingsStore::setInt(std::string_view key, int value) {
    impl_->run([&](Database& db) { db.write<int>(key, value); });
}

void SettingsStore::setFloat(std::string_view key, float value) {
    impl_->run([&](Database& db) { db.write<float>(key, value); });
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    impl_->run([&](Database& db) { db.write<std::string>(key, value); });
}

bool SettingsStore::hasKey(std::string_view key) const {
    return impl_->run([&](Database& db) { return db.has(key); });
}

std::string SettingsStore::kindOf(std::string_view key) const {
    return impl_->run([&](Database& db) { return db.kindOf(key); });
}

void SettingsStore::deleteKey(std::string_view key) {
    impl_->run([&](Database& db) { db.erase(key); });
}

void SettingsStore::deleteAll() {
    impl_->run([&](Database& db) { db.eraseAll(); });
}

std::string SettingsStore::path() const { return impl_->current.path; }

std::string SettingsStore::unsavedReason() const {
    if (!impl_->current.path.empty()) return "";
    return impl_->usedByAnotherGame ? "another game is using the store" : "the store cannot be written";
}

}  // namespace wl
