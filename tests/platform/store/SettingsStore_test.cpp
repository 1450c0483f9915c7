/*
 * Exercises the settings store through its public calls: first with checks that hold for memory
 * and file alike, then with files that are reopened, killed in use, damaged, unwritable, locked or
 * shared. The fixtures pair a log capture with a scratch directory, and raw SQLite or plain file
 * calls prepare the state before openFile runs. Two things show how an open ended: path() names
 * the file while writes reach it and is empty once they stay in memory, and the captured errors
 * hold one report per trouble, not one per write. Work that needs a crash or fewer rights runs in
 * a forked child.
 */
#include "platform/store/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/store/ScratchDir.h"
#include "support/AnotherGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
// Raw SQLite only to craft files that another program, or a damaged disk, could have left.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace wl;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using wl::testing_support::readBytes;
using wl::testing_support::ScratchDir;
using wl::testing_support::writeBytes;

namespace {

// Sends log lines to the capture instead of the console while it lives. The sinks are static and
// shared by the whole process, so a second capture alive at the same time would clear the first
// one's lines and switch capturing off when it ends.
class LogCapture {
public:
    LogCapture() {
        LogSinks::setConsole(false);
        LogSinks::setCapture(true);
        LogSinks::clearCapture();
    }
    ~LogCapture() {
        LogSinks::setCapture(false);
        LogSinks::clearCapture();
        LogSinks::setConsole(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (const LogLine& line : LogSinks::captured())
            if (line.error) texts.push_back(line.text);
        return texts;
    }
};

void execute(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test goes on with its failure
    // already recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Runs `work` in a child process that is then killed, so nothing gets closed or flushed on exit.
template <class Work>
void inKilledChild(Work work) {
    // Work that holds a store in a local variable has to raise SIGKILL itself. If it returned, the
    // local's destructor would close the store first, and the kill below would come too late to
    // leave anything unfinished.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        work();
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that exited normally, or died of another signal such as a crash, fails here, so the
    // caller does not take what it left behind for the result of a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Root writes whatever the file modes say, so when the tests run as root the checks of a file the
// store may not write run in a child process that has given root up for the user "nobody". The
// child reports its own failures; a child that fails, or cannot give root up, fails the test.
template <class Work>
void asUnprivilegedUser(const ScratchDir& dir, Work work) {
    if (geteuid() != 0) {
        work();
        return;
    }
    constexpr uid_t kNobody = 65534;
    chmod(dir.path().c_str(), 0777);  // the folder is the user's to write, as a data folder would be
    // The child inherits a copy of the stdio buffer, so text still waiting in it at the fork would
    // be printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        const bool unprivileged = setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
        if (unprivileged) work();
        std::fflush(stdout);
        // _exit runs no destructors, so the child's copy of the ScratchDir does not delete the
        // directory the parent still uses. It does not flush stdio either, hence the fflush above.
        // The codes are 2 for root not given up, 1 for a failed check and 0 for success.
        _exit(!unprivileged ? 2 : testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged child did not finish";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the child could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged child failed (its failures are above)";
}

// The same behaviours hold for a store in memory and one in a file.
struct StoreKind {
    const char* name;
    // A plain function pointer is enough because the openers capture nothing; the memory one
    // ignores the directory.
    std::unique_ptr<SettingsStore> (*open)(const ScratchDir& dir);
    friend void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }
};

class EveryStore : public testing::TestWithParam<StoreKind> {
protected:
    // Adds a check to each test of this suite: ordinary use logs no error. It runs while the store
    // is still open, before the members are destroyed.
    void TearDown() override { EXPECT_THAT(log.errors(), IsEmpty()); }

    // The order of these members matters. The capture has to be on before the store opens, and the
    // file store needs the directory. Destruction runs in reverse, so the store closes before its
    // directory is removed.
    LogCapture log;
    ScratchDir dir;
    std::unique_ptr<SettingsStore> store = GetParam().open(dir);
};

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, EveryStore,
    testing::Values(StoreKind{"Memory", [](const ScratchDir&) { return SettingsStore::openMemory(); }},
                    StoreKind{"File", [](const ScratchDir& dir) {
                                  return SettingsStore::openFile(dir.file("settings.sqlite"));
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

TEST_P(EveryStore, MissingKeyReadsAsEmpty) {
    // Deleting a key that was never written must pass quietly and must not create it.
    store->deleteKey("never written");
    EXPECT_FALSE(store->hasKey("never written"));
    EXPECT_EQ(store->getInt("never written"), 0);
    EXPECT_EQ(store->getFloat("never written"), 0.0f);
    EXPECT_EQ(store->getString("never written"), "");
}

TEST_P(EveryStore, IntsReadBackExactly) {
    for (int value : {0, 1, -1, 1000000, INT_MAX, INT_MIN}) {
        store->setInt("coins", value);
        EXPECT_EQ(store->getInt("coins"), value);
    }
}

TEST_P(EveryStore, FloatsReadBackBitForBit) {
    using limits = std::numeric_limits<float>;
    for (float value : {0.0f, -0.0f, 0.1f, -3.25e-7f, limits::max(), limits::lowest(), limits::denorm_min(),
                        limits::infinity(), -limits::infinity()}) {
        store->setFloat("volume", value);
        // The bits are compared because == treats -0.0f and 0.0f as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("volume")), std::bit_cast<std::uint32_t>(value))
            << value;
    }
}

TEST_P(EveryStore, NanReadsBackAsNanAndCountsAsStored) {
    store->setFloat("volume", std::numeric_limits<float>::quiet_NaN());
    // NaN never equals itself, so isnan is asked instead. SQLite turns a NaN bound as a double
    // into NULL, which is why hasKey is checked too: the stored value must not look like a missing
    // key.
    EXPECT_TRUE(std::isnan(store->getFloat("volume")));
    EXPECT_TRUE(store->hasKey("volume"));
}

TEST_P(EveryStore, StringsReadBackExactly) {
    // The length 12 covers 6 letters, the NUL and 5 more letters; without it the constructor would
    // stop at the NUL and the test would store just "before".
    for (const std::string& value : {std::string(), std::string("Whiskers"), std::string("Мурка 🐾"),
                                     std::string("before\0after", 12), std::string(100000, 'z')}) {
        store->setString("name", value);
        EXPECT_EQ(store->getString("name"), value);
    }
    // A default string_view has a null data pointer, unlike the empty std::string in the loop
    // above, and must still be stored as an empty value.
    store->setString("name", std::string_view());
    EXPECT_TRUE(store->hasKey("name"));
    EXPECT_EQ(store->getString("name"), "");
}

TEST_P(EveryStore, KeysAreTakenLiterally) {
    const std::vector<std::string> keys = {"", "level", "Level", "LEVEL", "it's", "'); DELETE FROM settings; --",
                                           "quest.1/done", "ключ", "%", "_"};
    // Values start at 1 because 0 is what a missing key returns. All the keys are written before
    // the first is read, so two keys treated as one, such as "level" and "LEVEL", would show up as
    // an overwritten number.
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
    EXPECT_FALSE(store->hasKey("level "));
    store->setInt(std::string_view(), 0);
    EXPECT_TRUE(store->hasKey(""));
}

enum class Type { Int, Float, String };

// Uses one key for all three types, so each write in the test below also replaces a value of
// another type.
void writeAs(SettingsStore& store, Type type) {
    switch (type) {
        case Type::Int: store.setInt("key", 7); break;
        case Type::Float: store.setFloat("key", 7.5f); break;
        case Type::String: store.setString("key", "seven"); break;
    }
}

// Values are not converted between types: after setFloat stores 7.5, getInt gives 0 rather than 7,
// and getString gives "" rather than a printed number. hasKey is true whatever the type.
TEST_P(EveryStore, ValueReadsOnlyAsTheTypeItWasWrittenWith) {
    for (Type written : {Type::Int, Type::Float, Type::String}) {
        SCOPED_TRACE(static_cast<int>(written));
        writeAs(*store, written);
        EXPECT_TRUE(store->hasKey("key"));
        EXPECT_EQ(store->getInt("key"), written == Type::Int ? 7 : 0);
        EXPECT_EQ(store->getFloat("key"), written == Type::Float ? 7.5f : 0.0f);
        EXPECT_EQ(store->getString("key"), written == Type::String ? "seven" : "");
    }
}

TEST_P(EveryStore, DeleteKeyRemovesOnlyThatKey) {
    store->setInt("coins", 5);
    store->setString("name", "Tom");
    store->deleteKey("coins");
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins"), 0);
    EXPECT_EQ(store->getString("name"), "Tom");
}

TEST_P(EveryStore, DeleteAllEmptiesTheStoreAndItTakesNewValues) {
    store->setInt("coins", 5);
    store->setFloat("volume", 0.5f);
    store->setString("name", "Tom");
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_FALSE(store->hasKey("volume"));
    EXPECT_FALSE(store->hasKey("name"));
    store->setInt("coins", 6);
    EXPECT_EQ(store->getInt("coins"), 6);
}

// Starts with no file at path; each test creates what it needs. path is built from dir, so it has
// to be declared after it.
class SettingsFile : public testing::Test {
protected:
    LogCapture log;
    ScratchDir dir;
    const std::string path = dir.file("settings.sqlite");
};

TEST_F(SettingsFile, ReopenedFileHoldsTheLastWrites) {
    {
        auto store = SettingsStore::openFile(path);
        EXPECT_EQ(store->path(), path);
        store->setInt("coins", 5);
        store->setFloat("volume", 0.25f);
        store->setString("name", "Tom");
        // Changes the type of a key already written as an int. After reopening, the string has to
        // be there and getInt has to give 0, so the type is kept in the file along with the value.
        store->setString("coins", "many");
        store->setInt("quest", 3);
        store->deleteKey("quest");
    }
    auto reopened = SettingsStore::openFile(path);
    EXPECT_EQ(reopened->getString("coins"), "many");
    EXPECT_EQ(reopened->getInt("coins"), 0);
    EXPECT_EQ(reopened->getFloat("volume"), 0.25f);
    EXPECT_EQ(reopened->getString("name"), "Tom");
    EXPECT_FALSE(reopened->hasKey("quest"));

    reopened->deleteAll();
    // Closes the store, so the open below has to find the deletion in the file and not in a live
    // connection.
    reopened.reset();
    EXPECT_FALSE(SettingsStore::openFile(path)->hasKey("name"));
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(SettingsFile, WriteSurvivesTheProcessBeingKilled) {
    inKilledChild([&] {
        auto store = SettingsStore::openFile(path);
        store->setInt("coins", 42);
        store->setString("name", "Tom");
        // Ends the child while its store is still open, so both values must have reached the file,
        // or the log beside it, by the time each set call returned.
        raise(SIGKILL);
    });
    auto store = SettingsStore::openFile(path);
    EXPECT_EQ(store->getInt("coins"), 42);
    EXPECT_EQ(store->getString("name"), "Tom");
    EXPECT_THAT(log.errors(), IsEmpty());
}

// Ways a file at the store's path can fail to be a sound settings store.
struct Corruption {
    const char* name;
    void (*make)(const std::string& path);
    friend void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }
};

// Writes enough to fill several pages: 300 values of 40 bytes are 12,000 bytes and their keys add
// 1,690, which is more than three pages of 4096 bytes (12,288). The store closes on return, so
// callers may read and rewrite the file as plain bytes.
void fillWithStrings(const std::string& path) {
    auto store = SettingsStore::openFile(path);
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
}

// An empty file belongs here although SQLite itself opens one as a new database: the store reports
// it, while a path with no file at all is simply created. The foreign tables are sound SQLite
// files as well, so what the file contains counts, not just whether SQLite can read it.
const Corruption kCorruptions[] = {
    {"Empty", [](const std::string& path) { writeBytes(path, ""); }},
    {"OneByte", [](const std::string& path) { writeBytes(path, "S"); }},
    {"NotADatabase", [](const std::string& path) { writeBytes(path, std::string(5000, '\x5a') + "no tables here"); }},
    {"ForeignTable",
     [](const std::string& path) {
         execute(path, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"SettingsTableOfAnotherShape",
     [](const std::string& path) { execute(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER);"); }},
    {"SettingsTableBesideAnother",
     [](const std::string& path) {
         // The temporary store closes at the end of this statement, before the second table is
         // added. Its own table stays sound, yet the file is set aside whole, so the coins written
         // here are gone from the fresh store.
         SettingsStore::openFile(path)->setInt("coins", 1);
         execute(path, "CREATE TABLE scores(player TEXT);");
     }},
    {"DamagedPage",
     [](const std::string& path) {
         fillWithStrings(path);
         std::string bytes = readBytes(path);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites the second page, bytes 4096 to 8191, and leaves the first page with SQLite's
         // header intact, so the damage lies past the part that identifies the file.
         bytes.replace(4096, 4096, std::string(4096, '\x5a'));
         writeBytes(path, bytes);
     }},
    {"CutShort",
     [](const std::string& path) {
         fillWithStrings(path);
         // Keeps 4196 bytes, the first page and 100 bytes of the second, while the header still
         // speaks of a longer database.
         writeBytes(path, readBytes(path).substr(0, 4096 + 100));
     }},
};

class CorruptSettingsFile : public SettingsFile, public testing::WithParamInterface<Corruption> {};

INSTANTIATE_TEST_SUITE_P(SettingsStore, CorruptSettingsFile, testing::ValuesIn(kCorruptions),
                         [](const testing::TestParamInfo<Corruption>& info) { return info.param.name; });

TEST_P(CorruptSettingsFile, IsReportedOnceKeptAsideAndReplacedByAFreshStore) {
    GetParam().make(path);
    const std::string original = readBytes(path);
    // Drops whatever was logged while the bad file was being made, so the counts below belong to
    // the open alone.
    LogSinks::clearCapture();

    auto store = SettingsStore::openFile(path);
    // An ASSERT, because the lines below index the first error and would read past the end of an
    // empty list.
    ASSERT_THAT(log.errors(), SizeIs(1));
    EXPECT_THAT(log.errors()[0], HasSubstr(path + " is corrupt"));
    EXPECT_THAT(log.errors()[0], HasSubstr(path + ".corrupt-1"));
    EXPECT_EQ(readBytes(path + ".corrupt-1"), original);

    EXPECT_EQ(store->path(), path);
    EXPECT_FALSE(store->hasKey("coins"));
    store->setInt("coins", 9);
    // The replacement has to be a sound file of its own: the next open finds the 9 in it and adds
    // no second report.
    store.reset();
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("coins"), 9);
    EXPECT_THAT(log.errors(), SizeIs(1));
}

// Opening a FIFO would block the start until something writes to it.
TEST_F(SettingsFile, PathThatIsNotARegularFileIsKeptAsideUnopened) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    auto store = SettingsStore::openFile(path);
    ASSERT_THAT(log.errors(), SizeIs(1));
    EXPECT_THAT(log.errors()[0], HasSubstr(path + " is not a regular file"));
    // Finding a FIFO under the new name shows that the entry itself was renamed, not read and
    // copied.
    EXPECT_TRUE(std::filesystem::is_fifo(path + ".corrupt-1"));
    store->setInt("coins", 3);
    store.reset();
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("coins"), 3);
    EXPECT_THAT(log.errors(), SizeIs(1));
}

TEST_F(SettingsFile, CorruptFileIsKeptAsideWithItsPendingLogUntouched) {
    // Another program's database, killed before its write-ahead log was folded into the file.
    inKilledChild([&] {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE scores(player TEXT); INSERT INTO scores VALUES('a');",
                     nullptr, nullptr, nullptr);
    });
    // Both are read as plain files, since opening the database with SQLite here would recover the
    // log and change the very bytes to compare.
    const std::string file = readBytes(path);
    const std::string pendingLog = readBytes(path + "-wal");
    ASSERT_FALSE(pendingLog.empty());

    SettingsStore::openFile(path);
    EXPECT_EQ(readBytes(path + ".corrupt-1"), file);
    // SQLite looks for the log under the database's name plus "-wal", so with this name the two
    // files kept aside still belong together and the row in the log can be recovered.
    EXPECT_EQ(readBytes(path + ".corrupt-1-wal"), pendingLog);
}

// The second file takes the next number instead of replacing the first. Their different fill bytes
// show which file ended up under which name.
TEST_F(SettingsFile, TwoCorruptionsInARowKeepBothFilesAside) {
    writeBytes(path, std::string(5000, '1'));
    SettingsStore::openFile(path);
    writeBytes(path, std::string(5000, '2'));
    auto store = SettingsStore::openFile(path);

    EXPECT_THAT(log.errors(), SizeIs(2));
    EXPECT_EQ(readBytes(path + ".corrupt-1"), std::string(5000, '1'));
    EXPECT_EQ(readBytes(path + ".corrupt-2"), std::string(5000, '2'));
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins"), 3);
}

// Places where the store cannot keep a file; each returns the store path to try.
struct Unwritable {
    const char* name;
    std::string (*make)(const ScratchDir& dir);
    bool needsFileModes;  // root ignores file modes, so these are tried as an unprivileged user
    friend void PrintTo(const Unwritable& unwritable, std::ostream* out) { *out << unwritable.name; }
};

const Unwritable kUnwritables[] = {
    {"DirectoryIsAFile",
     [](const ScratchDir& dir) {
         writeBytes(dir.file("data"), "a file, not a directory");
         return dir.file("data") + "/settings.sqlite";
     },
     false},
    {"PathIsADirectory",
     [](const ScratchDir& dir) {
         std::filesystem::create_directory(dir.file("settings.sqlite"));
         return dir.file("settings.sqlite");
     },
     false},
    {"ReadOnlyFile",
     [](const ScratchDir& dir) {
         // The store makes this file itself, so nothing but the file mode is wrong with it.
         SettingsStore::openFile(dir.file("settings.sqlite"))->setInt("coins", 1);
         chmod(dir.file("settings.sqlite").c_str(), 0444);
         return dir.file("settings.sqlite");
     },
     true},
    {"ReadOnlyDirectory",
     [](const ScratchDir& dir) {
         std::filesystem::create_directory(dir.file("locked"));
         chmod(dir.file("locked").c_str(), 0555);
         return dir.file("locked") + "/settings.sqlite";
     },
     true},
};

class UnwritableSettingsFile : public SettingsFile, public testing::WithParamInterface<Unwritable> {};

INSTANTIATE_TEST_SUITE_P(SettingsStore, UnwritableSettingsFile, testing::ValuesIn(kUnwritables),
                         [](const testing::TestParamInfo<Unwritable>& info) { return info.param.name; });

TEST_P(UnwritableSettingsFile, IsReportedOnceAndTheStoreGoesOnInMemory) {
    const std::string target = GetParam().make(dir);
    // Everything from the open to the last check sits in this lambda because it may run in a child
    // process, whose store and captured lines never get back to the parent.
    auto check = [&] {
        LogSinks::clearCapture();
        auto store = SettingsStore::openFile(target);
        EXPECT_EQ(store->path(), "");
        store->setInt("coins", 4);
        store->setString("name", "Tom");

        EXPECT_EQ(store->getInt("coins"), 4);
        EXPECT_EQ(store->getString("name"), "Tom");
        // Counted after both writes, so one report covers the failed open and the writes that
        // follow it.
        ASSERT_THAT(log.errors(), SizeIs(1));
        EXPECT_THAT(log.errors()[0], HasSubstr(target));
    };
    if (GetParam().needsFileModes)
        asUnprivilegedUser(dir, check);
    else
        check();
}

// Being unable to write is no reason to start empty: the 7 is read from the file, and the 8 then
// replaces it for this session, with a single error for the open and the write together.
TEST_F(SettingsFile, ReadOnlyFileStillShowsItsValuesThisSession) {
    SettingsStore::openFile(path)->setInt("coins", 7);
    chmod(path.c_str(), 0444);

    asUnprivilegedUser(dir, [&] {
        LogSinks::clearCapture();
        auto store = SettingsStore::openFile(path);
        EXPECT_EQ(store->getInt("coins"), 7);
        store->setInt("coins", 8);
        EXPECT_EQ(store->getInt("coins"), 8);
        EXPECT_THAT(log.errors(), SizeIs(1));
    });
}

// Ways a store in write-ahead-log mode is left in a folder that then becomes read-only.
struct LeftInAFolder {
    const char* name;
    void (*leave)(const std::string& path);
    friend void PrintTo(const LeftInAFolder& left, std::ostream* out) { *out << left.name; }
};

// Hands back the open store so that the caller decides how it ends: ignoring the result closes it
// at once, and keeping it in a variable leaves it open for a kill.
std::unique_ptr<SettingsStore> writeCoinsAndName(const std::string& path) {
    auto store = SettingsStore::openFile(path);
    store->setInt("coins", 7);
    store->setString("name", "Tom");
    return store;
}

const LeftInAFolder kLeftInAFolder[] = {
    {"Closed", [](const std::string& path) { writeCoinsAndName(path); }},
    // The player still owns the file, only the folder was made read-only.
    {"FileStillWritable",
     [](const std::string& path) {
         writeCoinsAndName(path);
         // 65534 is the user the checks switch to when the tests run as root. Without root no
         // change is needed, as the file already belongs to the user running the tests.
         if (geteuid() == 0) {
             ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
         }
     }},
    // The game was killed: its last writes are only in the log, and the index beside it is gone, as
    // on a disk too full to keep it.
    {"PendingLogWithoutItsIndex",
     [](const std::string& path) {
         inKilledChild([&] {
             auto open = writeCoinsAndName(path);
             raise(SIGKILL);
         });
         // Makes sure the kill really left writes in the log; with an empty one this case would
         // not differ from a store that was closed.
         ASSERT_GT(readBytes(path + "-wal").size(), 0u);
         // SQLite normally rebuilds a missing index, but it cannot create the file once the folder
         // is read-only.
         std::filesystem::remove(path + "-shm");
     }},
};

class StoreInAReadOnlyFolder : public SettingsFile, public testing::WithParamInterface<LeftInAFolder> {};

INSTANTIATE_TEST_SUITE_P(SettingsStore, StoreInAReadOnlyFolder, testing::ValuesIn(kLeftInAFolder),
                         [](const testing::TestParamInfo<LeftInAFolder>& info) { return info.param.name; });

// Maps each file name to its bytes, so comparing two results finds files that were added, removed
// or changed, whatever order the directory lists them in.
std::map<std::string, std::string> folderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        contents[entry.path().filename().string()] = readBytes(entry.path().string());
    return contents;
}

TEST_P(StoreInAReadOnlyFolder, StillShowsItsValuesKeepsTheFileAndSaysSoOnce) {
    // A subfolder is needed because asUnprivilegedUser opens up the scratch directory itself to
    // everyone when run as root.
    const std::string folder = dir.file("data");
    std::filesystem::create_directory(folder);
    const std::string store = folder + "/settings.sqlite";
    GetParam().leave(store);
    chmod(folder.c_str(), 0555);
    const auto before = folderContents(folder);

    asUnprivilegedUser(dir, [&] {
        LogSinks::clearCapture();
        auto reopened = SettingsStore::openFile(store);
        EXPECT_EQ(reopened->getInt("coins"), 7);
        EXPECT_EQ(reopened->getString("name"), "Tom");
        EXPECT_EQ(reopened->path(), "");
        EXPECT_EQ(reopened->unsavedReason(), "the store cannot be written");
        reopened->setInt("coins", 8);
        EXPECT_EQ(reopened->getInt("coins"), 8);
        ASSERT_THAT(log.errors(), SizeIs(1));
        EXPECT_THAT(log.errors()[0], HasSubstr(store));
    });
    EXPECT_EQ(folderContents(folder), before);
    // Gives back the right to write, without which a user other than root could not remove the
    // folder's files when the ScratchDir is destroyed.
    chmod(folder.c_str(), 0755);
}

TEST_F(SettingsFile, ALockHeldForAMomentIsWaitedOutAndTheWriteLands) {
    auto store = SettingsStore::openFile(path);
    store->setInt("coins", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The main thread blocks in setInt while this one holds the lock for another 300 ms. It alone
    // uses the connection until join returns, and only then is the connection closed.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    store->setInt("coins", 2);
    release.join();
    sqlite3_close(other);

    // Still the file's path, so the wait did not push the store into memory.
    EXPECT_EQ(store->path(), path);
    store.reset();
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("coins"), 2);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(SettingsFile, ASecondGameReadsTheStoreButKeepsItsWritesInMemoryAndSaysSoOnce) {
    SettingsStore::openFile(path)->setInt("coins", 7);
    {
        // Its scope marks how long the other game holds the store; the opens after the closing
        // brace must get the file again.
        const test::AnotherGame first(path);
        LogSinks::clearCapture();
        auto second = SettingsStore::openFile(path);
        EXPECT_EQ(second->getInt("coins"), 7);
        EXPECT_EQ(second->path(), "");
        EXPECT_EQ(second->unsavedReason(), "another game is using the store");
        second->setInt("coins", 8);
        EXPECT_EQ(second->getInt("coins"), 8);
        ASSERT_THAT(log.errors(), SizeIs(1));
        EXPECT_THAT(log.errors()[0], HasSubstr("another game is using " + path));
    }
    LogSinks::clearCapture();
    auto afterTheFirstEnded = SettingsStore::openFile(path);
    // The file was read when the second store opened, but its 8 never went back, so the 7 from
    // before is still there.
    EXPECT_EQ(afterTheFirstEnded->getInt("coins"), 7) << "the second game's write stayed in its memory";
    EXPECT_EQ(afterTheFirstEnded->path(), path);
    afterTheFirstEnded->setInt("coins", 9);
    afterTheFirstEnded.reset();
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("coins"), 9);
    EXPECT_THAT(log.errors(), IsEmpty());
}

// A game replaces its store by opening the next one before it lets the last one go.
TEST_F(SettingsFile, OneGameMayHoldTwoStoresOnTheSameFile) {
    auto first = SettingsStore::openFile(path);
    auto second = SettingsStore::openFile(path);
    // A second store in the same process does not count as another game: it keeps the file, and a
    // value written through it is visible through the first.
    EXPECT_EQ(second->path(), path);
    second->setInt("coins", 3);
    EXPECT_EQ(first->getInt("coins"), 3);
    first.reset();
    second.reset();
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("coins"), 3);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(SettingsFile, WriteFailingLaterIsReportedOnceAndValuesStayReadable) {
    auto store = SettingsStore::openFile(path);
    store->setInt("coins", 1);
    store->setString("name", "Tom");

    // Another connection holding the write lock makes every write of the store fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock outlasts all three calls, unlike the one that is waited out above. The first call
    // fails and moves the store to memory, and the other two must work there without a report of
    // their own.
    store->setInt("level", 2);
    store->deleteKey("coins");
    store->setFloat("volume", 0.5f);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(store->getString("name"), "Tom");
    EXPECT_EQ(store->getInt("level"), 2);
    // The row for coins is still in the file, since the delete could not be written, so the
    // deletion has to hold in memory.
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getFloat("volume"), 0.5f);
    // The lock was released before these checks, yet the store does not go back to the file.
    EXPECT_EQ(store->path(), "");
    ASSERT_THAT(log.errors(), SizeIs(1));
    EXPECT_THAT(log.errors()[0], HasSubstr(path));
    EXPECT_THAT(log.errors()[0], HasSubstr("locked"));
}

}  // namespace

// The kind comes from the call that wrote the value, not from its text: "3" written by setString
// is a "string". An empty kind means the key is missing, also after a delete.
TEST(SettingsStoreKinds, KindFollowsTheLastWriteAndIsEmptyWhenMissing) {
    auto store = wl::SettingsStore::openMemory();
    EXPECT_EQ(store->kindOf("Quest"), "");
    store->setInt("Quest", 3);
    EXPECT_EQ(store->kindOf("Quest"), "int");
    store->setString("Quest", "3");
    EXPECT_EQ(store->kindOf("Quest"), "string");
    store->setFloat("Sound", 0.5f);
    EXPECT_EQ(store->kindOf("Sound"), "float");
    store->deleteKey("Sound");
    EXPECT_EQ(store->kindOf("Sound"), "");
}
