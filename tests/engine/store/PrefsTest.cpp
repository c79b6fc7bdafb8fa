/*
 * Checks the preference store against real SQLite files: typed round trips, durability, batches,
 * and recovery from files that cannot be used. The fixture gives each test its own path and
 * gathers error messages, but leaves opening to the test, so that a damaged file can be put in
 * place first. The store is reached through static calls and so is shared by the whole process,
 * which is why each test has to end with it closed. Where those calls prove too little, a test
 * uses a second SQLite connection, patches bytes, or opens the store in a forked child whose exit
 * code carries the result.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Binary mode and stream iterators keep NUL bytes and line ends as they are, so files can be
// compared byte for byte. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The temporary stream flushes and closes at the end of the statement, so
// the store can be opened right after. The parent folder must already exist.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A store in a fresh temporary folder; error-level log messages are collected.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the X characters in place, so the pattern has to be a mutable string,
        // and the real name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "rr-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // The profile folder does not exist yet: tests that write the file by hand create it, the
        // others rely on Open to do so.
        _file = _dir / "profile" / "prefs.sqlite";
        _logToken = Log::AddCallback([this](const LogMessage& message) {
            if (message.level == LogLevel::Error) _errors.push_back(message.text);
        });
    }

    void TearDown() override {
        // Many tests end with the store open; without this the next one would start with it. The
        // callback holds a pointer to the fixture, so it must be removed before the fixture is
        // gone.
        Prefs::Close();
        Log::RemoveCallback(_logToken);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // Demands success and no message. Open can also return true with a message, after moving a bad
    // file aside or when nothing can be saved, so tests that expect this call Prefs::Open
    // themselves.
    void OpenStore() {
        std::string error;
        ASSERT_TRUE(Prefs::Open(_file, &error)) << error;
        ASSERT_TRUE(error.empty()) << error;
    }

    // Finds damaged databases by the prefix of their new name. The -wal and -shm companions share
    // that prefix and are skipped, so each database counts once. The order is unspecified, and the
    // profile folder must exist or the iterator throws.
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_file.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path _dir, _file;
    int _logToken = 0;
    std::vector<std::string> _errors;
};

// Keys that would go wrong if they were pasted into SQL, taken for a bound parameter or cut at a
// NUL. The explicit length 7 keeps the last one whole; without it the string would end after
// "nul".
const std::vector<std::string> TrickyKeys = {
    "", "BattleArchive", "a' OR '1'='1", "x\"; DELETE FROM prefs; --", "?1", "引导_Finish", std::string("nul\0key", 7),
};

// All values of a type are written before the first is read, so a key that overwrote another would
// show. The defaults 42 and "def" are in none of the lists, so a lost value cannot pass for a
// stored one.
TEST_F(PrefsTest, ValuesRoundTripExactly) {
    OpenStore();
    const std::vector<int> ints = {0, 1, -1, INT_MIN, INT_MAX, 1000017};
    for (size_t i = 0; i < ints.size(); ++i) Prefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Prefs::GetInt("int" + std::to_string(i), 42), ints[i]);

    // 1.0e-40f is subnormal, below the smallest normal float of about 1.18e-38, and would be lost
    // if tiny values were flushed to zero. SQLite turns a bound NaN into NULL, so a plain REAL
    // column would not bring it back.
    const std::vector<float> floats = {0.1f, -0.0f, 1.0e-40f, std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    for (size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(i);
        const float read = Prefs::GetFloat("float" + std::to_string(i), 42.0f);
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_EQ(read, floats[i]);
            // -0.0f compares equal to 0.0f, so only the sign bit shows whether the minus was kept.
            EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
        }
    }

    const std::vector<std::string> strings = {
        "", "{\"a\":{\"a\":1,\"b\":3},\"d\":[]}", "中文 ✓ 🎰", std::string("zero\0byte", 9), "'); DROP TABLE prefs; --",
        std::string(1 << 20, 'x'),
    };
    for (size_t i = 0; i < strings.size(); ++i) Prefs::SetString("string" + std::to_string(i), strings[i]);
    for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(Prefs::GetString("string" + std::to_string(i), "def"), strings[i]);

    // The keys get the distinct values 100 to 106, so two keys that fell into one row would show
    // the later number under the earlier key.
    for (size_t i = 0; i < TrickyKeys.size(); ++i) Prefs::SetInt(TrickyKeys[i], static_cast<int>(i) + 100);
    for (size_t i = 0; i < TrickyKeys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Prefs::HasKey(TrickyKeys[i]));
        EXPECT_EQ(Prefs::GetInt(TrickyKeys[i]), static_cast<int>(i) + 100);
    }
    // The key with a NUL is not confused with its prefix.
    EXPECT_FALSE(Prefs::HasKey("nul"));
    EXPECT_EQ(Prefs::GetInt("string0", 42), 42);
    EXPECT_TRUE(_errors.empty());
}

// A typed get needs the stored type to match and converts nothing, neither the text "5" to an int
// nor the int 5 to a float. The key still exists, so HasKey is true where the get returns its
// default.
TEST_F(PrefsTest, AValueStoredAsAnotherTypeReadsAsTheDefault) {
    OpenStore();
    Prefs::SetString("s", "5");
    Prefs::SetInt("i", 5);
    Prefs::SetFloat("f", 5.0f);
    EXPECT_EQ(Prefs::GetInt("s", -7), -7);
    EXPECT_EQ(Prefs::GetFloat("s", -7.5f), -7.5f);
    EXPECT_EQ(Prefs::GetFloat("i", -7.5f), -7.5f);
    EXPECT_EQ(Prefs::GetString("i", "def"), "def");
    EXPECT_EQ(Prefs::GetInt("f", -7), -7);
    EXPECT_EQ(Prefs::GetString("f", "def"), "def");
    EXPECT_EQ(Prefs::GetInt("missing", -7), -7);
    EXPECT_EQ(Prefs::GetString("missing", "def"), "def");
    EXPECT_FALSE(Prefs::HasKey("missing"));
    for (const char* key : {"s", "i", "f"}) EXPECT_TRUE(Prefs::HasKey(key));

    // A set replaces the type as well as the value.
    Prefs::SetInt("s", 3);
    EXPECT_EQ(Prefs::GetInt("s", -7), 3);
    EXPECT_EQ(Prefs::GetString("s", "def"), "def");
}

TEST_F(PrefsTest, ValuesPersistAcrossCloseAndOpenAndInAnotherConnection) {
    OpenStore();
    Prefs::SetInt("BattleArchive_Level", 4);
    Prefs::SetString("BattleArchive", "{\"a\":{\"b\":3}}");
    Prefs::SetFloat("volume", 0.75f);

    // Committed when the set returns: another connection sees it while the store is still open.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(_file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'BattleArchive'", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is valid only until that is stepped again or
    // finalized, so it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "{\"a\":{\"b\":3}}");
    sqlite3_finalize(statement);
    // WAL mode is recorded in the database file, so a fresh connection reports what the store has
    // chosen.
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // sqlite3_close refuses with SQLITE_BUSY while a statement is not finalized, so this has to
    // come first.
    sqlite3_finalize(statement);
    sqlite3_close(other);

    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    OpenStore();
    EXPECT_EQ(Prefs::File(), _file);
    EXPECT_EQ(Prefs::GetInt("BattleArchive_Level"), 4);
    EXPECT_EQ(Prefs::GetString("BattleArchive"), "{\"a\":{\"b\":3}}");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
}

TEST_F(PrefsTest, ASetSurvivesAProcessThatDiesWithoutClosing) {
    OpenStore();
    Prefs::SetInt("before", 1);
    // An SQLite connection must not be carried across a fork, so the store is closed here and
    // parent and child each open their own.
    Prefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No Close, no destructors, no atexit: the store must already hold the value.
        if (!Prefs::Open(_file)) _exit(2);
        Prefs::SetString("BattleArchive", "saved");
        Prefs::SetInt("before", 2);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The child's last writes may still be in the -wal file, and opening has to bring them back
    // from there.
    OpenStore();
    EXPECT_EQ(Prefs::GetString("BattleArchive"), "saved");
    EXPECT_EQ(Prefs::GetInt("before"), 2);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    OpenStore();
    for (const std::string& key : TrickyKeys) Prefs::SetString(key, "v");
    Prefs::SetInt("keep", 1);

    // A key that reads like SQL deletes only itself.
    Prefs::DeleteKey("a' OR '1'='1");
    EXPECT_FALSE(Prefs::HasKey("a' OR '1'='1"));
    Prefs::DeleteKey("x\"; DELETE FROM prefs; --");
    EXPECT_FALSE(Prefs::HasKey("x\"; DELETE FROM prefs; --"));
    EXPECT_TRUE(Prefs::HasKey("BattleArchive"));
    EXPECT_TRUE(Prefs::HasKey("keep"));
    // Deleting a key that was never set changes nothing and, as the empty _errors at the end
    // shows, is not reported as an error.
    Prefs::DeleteKey("never-set");
    EXPECT_TRUE(Prefs::HasKey("keep"));

    Prefs::DeleteAll();
    for (const std::string& key : TrickyKeys) EXPECT_FALSE(Prefs::HasKey(key));
    EXPECT_EQ(Prefs::GetInt("keep", -1), -1);
    Prefs::SetInt("after", 9);
    Prefs::Close();
    OpenStore();
    EXPECT_FALSE(Prefs::HasKey("keep"));
    EXPECT_EQ(Prefs::GetInt("after"), 9);
    EXPECT_TRUE(_errors.empty());
}

// Three dropped writes give one error, not three. Opening a store rearms the report: after the
// close, the sets of 3 and 4 add one more, which makes 2. The last read gives 2 because dropped
// sets are not queued for the next open.
TEST_F(PrefsTest, WithoutAnOpenStoreSetsAreDroppedWithOneErrorAndGetsReturnDefaults) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "x");
    Prefs::DeleteAll();
    EXPECT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors.at(0).find("偏好存储未打开"), std::string::npos) << _errors.at(0);
    EXPECT_EQ(Prefs::GetInt("a", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("a", 5.5f), 5.5f);
    EXPECT_EQ(Prefs::GetString("b", "def"), "def");
    EXPECT_FALSE(Prefs::HasKey("a"));

    OpenStore();
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::SetInt("a", 2);
    Prefs::Close();
    Prefs::SetInt("a", 3);
    Prefs::SetInt("a", 4);
    EXPECT_EQ(_errors.size(), 2u);
    OpenStore();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, AFileThatIsNotADatabaseIsMovedAsideAndAnEmptyStoreStarts) {
    fs::create_directories(_file.parent_path());
    // SQLite takes an empty file for a new database, so the file needs content without a valid
    // header to be refused.
    const std::string garbage = std::string(8192, '\x5A') + "not a database";
    WriteBytes(_file, garbage);
    // A leftover -wal could be taken for part of the new database at the same path, so it has to
    // move away together with the damaged file.
    WriteBytes(fs::path(_file.string() + "-wal"), "stale wal");

    std::string error;
    // Recovery counts as success: Open returns true, while the message in error says where the old
    // file went and is logged once with the same text.
    ASSERT_TRUE(Prefs::Open(_file, &error));
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_NE(error.find("已移至"), std::string::npos) << error;
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_EQ(_errors[0], error);

    std::vector<fs::path> copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(error.find(copies[0].string()), std::string::npos) << error;
    EXPECT_TRUE(ReadBytes(copies[0]) == garbage);
    EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), "stale wal");

    EXPECT_FALSE(Prefs::HasKey("anything"));
    Prefs::SetInt("fresh", 1);
    Prefs::Close();
    OpenStore();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);

    // A second damaged file in the same second gets its own name; nothing is overwritten.
    Prefs::Close();
    WriteBytes(_file, garbage);
    ASSERT_TRUE(Prefs::Open(_file, &error));
    EXPECT_EQ(CorruptCopies().size(), 2u);
}

TEST_F(PrefsTest, ADamagedDatabaseIsMovedAsideToo) {
    OpenStore();
    // 200 values of 500 bytes make about 100,000 bytes, far more than the three pages, 12,288
    // bytes, required below.
    for (int i = 0; i < 200; ++i) Prefs::SetString("key" + std::to_string(i), std::string(500, 'v'));
    Prefs::Close();
    std::string bytes = ReadBytes(_file);
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Page 2 is the root of the prefs table.
    for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(_file, bytes);

    std::string error;
    ASSERT_TRUE(Prefs::Open(_file, &error));
    EXPECT_NE(error.find("已移至"), std::string::npos) << error;
    ASSERT_EQ(CorruptCopies().size(), 1u);
    EXPECT_TRUE(ReadBytes(CorruptCopies()[0]) == bytes);
    EXPECT_FALSE(Prefs::HasKey("key1"));
}

TEST_F(PrefsTest, OpenCreatesFoldersAndFailsCleanlyWhereNoStoreCanBe) {
    const fs::path nested = _dir / "a" / "b" / "c" / "prefs.sqlite";
    std::string error;
    ASSERT_TRUE(Prefs::Open(nested, &error)) << error;
    EXPECT_TRUE(fs::exists(nested));
    Prefs::Close();

    // A plain file in the place of a folder makes the path impossible even for root, so this
    // failure does not depend on the user running the tests.
    WriteBytes(_dir / "plainfile", "x");
    error.clear();
    EXPECT_FALSE(Prefs::Open(_dir / "plainfile" / "prefs.sqlite", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("x", 3), 3);
}

// A damaged header of each kind that SQLite itself would refuse, or open without letting us write.
struct DamagedStore {
    // Becomes the end of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Puts the unusable store at the given path, whose parent folder must exist. It is a plain
    // function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(const fs::path& file);
};

// Makes a healthy store for a later patch. Close comes before the patch so that no connection
// holds the file, and the key "old" lets the test see that a new store was started.
void WriteSoundStore(const fs::path& file) {
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetString("old", "kept aside");
    Prefs::Close();
}

void PatchByte(const fs::path& file, std::size_t offset, char value) {
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), offset);
    bytes[offset] = value;
    WriteBytes(file, bytes);
}

// The page size is stored with the high byte first, so the bytes 0 and 3 below give 0 * 256 + 3 =
// 3.
const DamagedStore DamagedStores[] = {
    // Bytes 18 and 19 are the format versions for writing and reading; 3 is not one SQLite knows.
    {"UnsupportedWriteFormat", [](const fs::path& file) { WriteSoundStore(file); PatchByte(file, 18, 3); }},
    {"UnsupportedReadFormat", [](const fs::path& file) { WriteSoundStore(file); PatchByte(file, 19, 3); }},
    // Bytes 16 and 17 are the page size; 3 is no power of two.
    {"ImpossiblePageSize", [](const fs::path& file) { WriteSoundStore(file); PatchByte(file, 16, 0); PatchByte(file, 17, 3); }},
    {"AFolderInItsPlace", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    {"ATableOfAnotherShape",
     [](const fs::path& file) {
         // SQLite finds nothing wrong with this file. Only the column does not fit, data where the
         // store has value, so Open must look at the table's shape as well as the file's health.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, data BLOB); INSERT INTO prefs VALUES ('k', 'v')",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
};

class UnusableStore : public PrefsTest, public ::testing::WithParamInterface<DamagedStore> {};

TEST_P(UnusableStore, IsMovedAsideAndAWritableStoreStarts) {
    fs::create_directories(_file.parent_path());
    GetParam().make(_file);

    std::string error;
    ASSERT_TRUE(Prefs::Open(_file, &error)) << error;
    EXPECT_NE(error.find("已移至"), std::string::npos) << error;
    EXPECT_EQ(CorruptCopies().size(), 1u);
    EXPECT_FALSE(Prefs::HasKey("old"));
    // A header with an unknown write format still allows reading, so a successful Open alone
    // proves little. The write must leave no pending problem and must be there after a reopen.
    Prefs::SetInt("fresh", 7);
    EXPECT_FALSE(Prefs::TakeWriteProblem()) << "the new store takes writes";
    Prefs::Close();
    OpenStore();
    EXPECT_EQ(Prefs::GetInt("fresh"), 7);
}

// Each test ends in the entry's name instead of an index, as in
// IsMovedAsideAndAWritableStoreStarts/ImpossiblePageSize.
INSTANTIATE_TEST_SUITE_P(Headers, UnusableStore, ::testing::ValuesIn(DamagedStores),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed Open alone loses nothing, so no problem is pending until a write is dropped. The set
// and the batch then count as one problem, which TakeWriteProblem hands over and clears; the later
// set does not raise it again.
TEST_F(PrefsTest, LostWritesAreReportedOnceNamingTheFolder) {
    WriteBytes(_dir / "plainfile", "x");
    const fs::path impossible = _dir / "plainfile" / "prefs.sqlite";
    EXPECT_FALSE(Prefs::Open(impossible));
    EXPECT_FALSE(Prefs::TakeWriteProblem()) << "nothing lost yet";
    // Drops whatever the failed Open logged, so that the count below covers only the lost writes.
    _errors.clear();

    Prefs::SetInt("progress", 1);
    engine::PrefsBatch batch;
    batch.SetInt("progress", 2);
    EXPECT_FALSE(Prefs::Commit(batch));
    const std::optional<std::string> problem = Prefs::TakeWriteProblem();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find((_dir / "plainfile").string()), std::string::npos) << *problem;
    EXPECT_EQ(std::count(_errors.begin(), _errors.end(), *problem), 1);
    EXPECT_FALSE(Prefs::TakeWriteProblem()) << "told once";
    Prefs::SetInt("progress", 3);
    EXPECT_FALSE(Prefs::TakeWriteProblem());
}

// A profile folder nobody may write (root may write anywhere, so the check runs as "nobody"):
// the game plays on with the progress it has, and the player is told nothing will be saved.
TEST_F(PrefsTest, AStoreInAFolderThatCannotBeWrittenIsReadAndTheLossReported) {
    OpenStore();
    Prefs::SetInt("progress", 5);
    Prefs::Close();
    const fs::path emptyFolder = _dir / "empty";
    fs::create_directories(emptyFolder);
    // mkdtemp makes its folder accessible to the owner alone, which would shut out a child running
    // as another user.
    for (const fs::path& folder : {_dir, _file.parent_path(), emptyFolder})
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // When the tests do not run as root, the child is still the owner, so the owner's write bit
    // has to go too or a store could be created here.
    fs::permissions(emptyFolder, fs::perms::owner_write, fs::perm_options::remove);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after giving up the root user id the process may no
        // longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        // Each failed check sets its own bit, so one exit code can name several: 5 would mean open
        // and report. The largest sum, 31, fits the 8 bits of an exit status.
        int failed = 0;
        std::string error;
        if (!Prefs::Open(_file, &error) || error.find("进度不会保存") == std::string::npos) failed |= 1;
        if (Prefs::GetInt("progress") != 5) failed |= 2;
        // Here the problem is pending right after Open, before any write was dropped, unlike after
        // an Open that fails outright.
        const std::optional<std::string> problem = Prefs::TakeWriteProblem();
        if (!problem || problem->find(_file.parent_path().string()) == std::string::npos) failed |= 4;
        Prefs::SetInt("progress", 6);
        if (Prefs::TakeWriteProblem()) failed |= 8;  // told once
        // No store to read at all: an empty one in memory, and the same report.
        if (!Prefs::Open(emptyFolder / "prefs.sqlite", &error) || !Prefs::TakeWriteProblem()) failed |= 16;
        Prefs::Close();
        _exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): open 1, read 2, report 4, once 8, memory 16";
    // Write permission has to return before the reopen, because OpenStore accepts no message and a
    // read-only file would cause one.
    fs::permissions(_file, fs::perms::owner_write, fs::perm_options::add);
    OpenStore();
    EXPECT_EQ(Prefs::GetInt("progress"), 5) << "the file was left as it was";
}

TEST_F(PrefsTest, ABatchIsCommittedWholeOrNotAtAll) {
    OpenStore();
    Prefs::SetString("save", "old save");
    Prefs::SetInt("level", 3);
    Prefs::SetInt("gone", 1);

    PrefsBatch batch;
    batch.SetString("save", "new save");
    batch.SetInt("level", 4);
    batch.SetFloat("ratio", 0.5f);
    batch.DeleteKey("gone");
    ASSERT_TRUE(Prefs::Commit(batch));
    EXPECT_EQ(Prefs::GetString("save"), "new save");
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    EXPECT_EQ(Prefs::GetFloat("ratio"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("gone"));

    // Another connection makes the second write of the next pair fail: the first must not stay.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &other), SQLITE_OK);
    // The trigger is stored in the database file, so it also fires for the store's connection. It
    // lets "save" through and aborts on "level". ABORT undoes only the current statement, so the
    // earlier write disappears only if Commit rolls back the whole transaction.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER tear BEFORE INSERT ON prefs WHEN new.key = 'level' "
                           "BEGIN SELECT RAISE(ABORT, 'torn'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    PrefsBatch torn;
    torn.SetString("save", "newer save");
    torn.SetInt("level", 5);
    EXPECT_FALSE(Prefs::Commit(torn));
    EXPECT_EQ(Prefs::GetString("save"), "new save");
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    EXPECT_TRUE(Prefs::TakeWriteProblem());
    // The store is still usable afterwards.
    Prefs::SetString("other", "x");
    EXPECT_EQ(Prefs::GetString("other"), "x");
}

// There is no Close in between: Open itself has to let go of the first store, whose key must not
// be visible in the second.
TEST_F(PrefsTest, OpeningAnotherFileClosesTheFirst) {
    OpenStore();
    Prefs::SetInt("first", 1);
    const fs::path second = _dir / "other" / "prefs.sqlite";
    ASSERT_TRUE(Prefs::Open(second));
    EXPECT_EQ(Prefs::File(), second);
    EXPECT_FALSE(Prefs::HasKey("first"));
}

TEST(PrefsDefaultProfileDirTest, FollowsXdgDataHomeThenHome) {
    // The value is copied because a later setenv may invalidate the pointer from getenv. An empty
    // optional means that the variable was not set.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> xdg = saved("XDG_DATA_HOME");
    const std::optional<std::string> home = saved("HOME");

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Prefs::DefaultProfileDir(), fs::path("/data/xdg/runereel"));
    setenv("XDG_DATA_HOME", "relative/xdg", 1);  // not absolute: ignored
    EXPECT_EQ(Prefs::DefaultProfileDir(), fs::path("/home/player/.local/share/runereel"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultProfileDir(), fs::path("/home/player/.local/share/runereel"));

    // XDG_DATA_HOME is unset at this point, so only a former value needs putting back. HOME still
    // holds the test's path and must be restored or removed.
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home) setenv("HOME", home->c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace
}  // namespace engine
