#include "engine/store/Prefs.h"

#include <sqlite3.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <variant>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// How long a statement waits for another connection's lock before it fails.
constexpr int BusyTimeoutMs = 5000;

// Stored in the type column; a get only accepts its own type.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One open database with its prepared statements. The database is declared first so that it
// is closed after every statement has been finalised.
struct Connection {
    Database db;
    Statement set;
    Statement get;
    Statement remove;
    Statement removeAll;
    Statement begin;
    Statement commit;
    Statement rollback;
};

struct PrefsState {
    std::unique_ptr<Connection> connection;
    fs::path file;
    // The file the last Open was asked for, open or not: the lost-write message names its folder.
    fs::path wanted;
    bool droppedWriteLogged = false;
    // Lost writes are reported once per Open (the game opens once per run).
    bool writeProblemRaised = false;
    std::optional<std::string> writeProblem;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// The outcome of trying to open a database file.
struct OpenOutcome {
    std::unique_ptr<Connection> connection;
    std::string error;
    // Another process holds the file: it may be sound, so it must be left alone.
    bool locked = false;
};

bool IsLock(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement without parameters; `firstColumn` receives the first column of the first row.
int Execute(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) return code;
    bool first = true;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (first && firstColumn) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code == SQLITE_OK;
}

// Whether a file that exists is plainly not a database: non-empty without the SQLite header.
// Checked before SQLite sees the file, because SQLite may reset the file's WAL while it fails.
bool LacksDatabaseHeader(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0) return false;
    static constexpr char header[] = "SQLite format 3";  // 16 bytes with its NUL
    char read[sizeof header] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(read, sizeof read);
    return !in || std::memcmp(read, header, sizeof header) != 0;
}

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

bool PrepareStatements(Connection& connection) {
    sqlite3* db = connection.db.get();
    // A set replaces the whole row: cheaper for SQLite than an upsert that updates it in place.
    return Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", connection.set) &&
           Prepare(db, "SELECT type, value FROM prefs WHERE key = ?1", connection.get) &&
           Prepare(db, "DELETE FROM prefs WHERE key = ?1", connection.remove) &&
           Prepare(db, "DELETE FROM prefs", connection.removeAll) &&
           Prepare(db, "BEGIN IMMEDIATE", connection.begin) && Prepare(db, "COMMIT", connection.commit) &&
           Prepare(db, "ROLLBACK", connection.rollback);
}

// A read-only WAL database needs its "-shm" file, which a folder that cannot be written cannot
// get; opened as immutable, SQLite reads the file alone. Only the fallback below uses it, and it
// never writes.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// For a store that can be neither used nor moved aside (its folder cannot be written): the file
// opened read-only when it reads as ours, so the player keeps their progress on screen, else an
// empty store in memory. Writes are lost either way; the caller tells the player.
std::unique_ptr<Connection> OpenFallback(const fs::path& file) {
    for (const bool inMemory : {false, true}) {
        auto connection = std::make_unique<Connection>();
        sqlite3* raw = nullptr;
        const int code = inMemory ? sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr)
                                  : sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        connection->db.reset(raw);
        if (code != SQLITE_OK) continue;
        std::string check;
        const bool readable = inMemory ? Execute(raw, CreateTableSql) == SQLITE_OK
                                       : Execute(raw, "PRAGMA quick_check", &check) == SQLITE_OK && check == "ok";
        if (readable && PrepareStatements(*connection)) return connection;
    }
    return nullptr;
}

OpenOutcome OpenDatabase(const fs::path& file) {
    OpenOutcome outcome;
    if (LacksDatabaseHeader(file)) {
        outcome.error = "偏好存储文件不是数据库: " + file.string();
        return outcome;
    }
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->db.reset(raw);
    sqlite3* db = raw;
    auto fail = [&](int failCode, const std::string& what) {
        outcome.error = what + " " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(failCode));
        outcome.locked = IsLock(failCode);
        return std::move(outcome);
    };
    if (code != SQLITE_OK) return fail(code, "无法打开偏好存储");
    if (sqlite3_db_readonly(db, "main") == 1) {
        outcome.error = "偏好存储文件只读: " + file.string();
        return outcome;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);

    // Everything is checked before anything is changed, so a file that is refused is left as it was.
    std::string check;
    if ((code = Execute(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(code, "无法读取偏好存储");
    if (check != "ok") {
        outcome.error = "偏好存储已损坏 " + file.string() + ": " + check;
        return outcome;
    }
    if ((code = Execute(db, CreateTableSql)) != SQLITE_OK) return fail(code, "无法创建偏好表");
    // A valid database whose prefs table has another shape is not ours to change: it goes aside.
    if (!PrepareStatements(*connection)) return fail(sqlite3_errcode(db), "偏好表结构不符");

    // A file SQLite reads but will not write (a format version it does not know) would lose every
    // change while the game plays on: try a write and undo it.
    if ((code = Execute(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return fail(code, "偏好存储无法写入");
    code = Execute(db, "INSERT INTO prefs (key, type, value) VALUES ('', 0, NULL) ON CONFLICT (key) DO NOTHING");
    Execute(db, "ROLLBACK");
    if (code != SQLITE_OK) return fail(code, "偏好存储无法写入");

    std::string journalMode;
    if ((code = Execute(db, "PRAGMA journal_mode=WAL", &journalMode)) != SQLITE_OK)
        return fail(code, "无法设置偏好存储日志模式");
    if (journalMode != "wal")
        Log::Write(LogLevel::Warning, "偏好存储不支持WAL模式, 使用 " + journalMode + ": " + file.string());
    if ((code = Execute(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(code, "无法设置偏好存储同步模式");

    outcome.connection = std::move(connection);
    return outcome;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames a damaged database (and its WAL and shared-memory files, which belong to it) to a
// free "<file>.corrupt-<time>" name. Returns the new name, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string base = ".corrupt-" + Timestamp();
    fs::path aside = WithSuffix(file, base);
    std::error_code ec;
    for (int attempt = 1; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++attempt)
        aside = WithSuffix(file, base + "-" + std::to_string(attempt));

    fs::rename(file, aside, ec);
    if (ec) {
        error = "无法移走损坏的偏好存储 " + file.string() + ": " + ec.message();
        return {};
    }
    // A stale WAL left beside a new database would be replayed into it: it must move too.
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(aside, companion), ec);
        if (ec) {
            error = "无法移走损坏的偏好存储 " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

// Progress is being lost: tell the player once, naming the folder where it should have gone.
void RaiseWriteProblem(const std::string& detail) {
    PrefsState& state = State();
    if (state.writeProblemRaised) return;
    state.writeProblemRaised = true;
    const fs::path& file = state.connection ? state.file : state.wanted;
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : fs::path(".").string();
    state.writeProblem = "无法保存进度: 存档文件夹 " + folder + " 无法写入 (" + detail + ")";
    Log::Write(LogLevel::Error, *state.writeProblem);
}

void LogDroppedWrite(std::string_view key) {
    PrefsState& state = State();
    if (state.droppedWriteLogged) return;
    state.droppedWriteLogged = true;
    Log::Write(LogLevel::Error, "偏好存储未打开, 写入被丢弃: " + std::string(key));
    // Before the first Open nothing was meant to be saved yet; after a failed one, it was.
    if (!state.wanted.empty()) RaiseWriteProblem("偏好存储未打开");
}

// Runs a prepared statement without parameters; false when it did not complete.
bool Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

// SQLite binds a null pointer as SQL NULL, so an empty view must still point at text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Runs one of the statements that change the store; `bind` binds its parameters. `subject`
// names the change in error messages.
template <class Bind>
void Change(Statement Connection::*which, std::string_view subject, Bind bind) {
    PrefsState& state = State();
    if (!state.connection) {
        LogDroppedWrite(subject);
        return;
    }
    sqlite3_stmt* statement = (state.connection.get()->*which).get();
    int code = bind(statement);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        const std::string reason = sqlite3_errmsg(state.connection->db.get());
        Log::Write(LogLevel::Error, "偏好写入失败: " + std::string(subject) + ": " + reason);
        RaiseWriteProblem(reason);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Binds the key and the type of a set; the value goes to parameter 3.
int BindKeyAndType(sqlite3_stmt* statement, std::string_view key, ValueType type) {
    const int code = BindText(statement, 1, key);
    return code == SQLITE_OK ? sqlite3_bind_int(statement, 2, static_cast<int>(type)) : code;
}

// Looks the key up; `read` sees the row (type in column 0, value in column 1) if there is one.
template <class Read>
void Lookup(std::string_view key, Read read) {
    PrefsState& state = State();
    if (!state.connection) return;
    sqlite3_stmt* statement = state.connection->get.get();
    if (BindText(statement, 1, key) == SQLITE_OK) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            read(statement);
        } else if (code != SQLITE_DONE) {
            Log::Write(LogLevel::Error,
                       "偏好读取失败: " + std::string(key) + ": " + sqlite3_errmsg(state.connection->db.get()));
        }
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool IsType(sqlite3_stmt* row, ValueType type) { return sqlite3_column_int(row, 0) == static_cast<int>(type); }

}  // namespace

bool Prefs::Open(const fs::path& databaseFile, std::string* error) {
    Close();
    PrefsState& opening = State();
    opening.wanted = databaseFile;
    opening.writeProblemRaised = false;
    opening.writeProblem.reset();
    opening.droppedWriteLogged = false;
    std::string message;
    auto report = [&](bool opened) {
        if (!message.empty()) Log::Write(LogLevel::Error, message);
        if (error) *error = message;
        return opened;
    };

    std::error_code ec;
    if (databaseFile.has_parent_path()) {
        fs::create_directories(databaseFile.parent_path(), ec);
        if (ec) {
            message = "无法创建偏好存储目录 " + databaseFile.parent_path().string() + ": " + ec.message();
            return report(false);
        }
    }

    OpenOutcome outcome = OpenDatabase(databaseFile);
    std::string unwritable;  // why nothing will be saved, when the store could only be read
    if (!outcome.connection && !outcome.locked && fs::exists(fs::symlink_status(databaseFile, ec))) {
        std::string moveError;
        const fs::path aside = MoveAside(databaseFile, moveError);
        if (aside.empty()) {
            message = outcome.error + "; " + moveError;
            unwritable = outcome.error;
        } else {
            const std::string damage = outcome.error;
            outcome = OpenDatabase(databaseFile);
            if (!outcome.connection) {
                message = damage + "; 已移至 " + aside.string() + ", 但无法新建存储: " + outcome.error;
                unwritable = outcome.error;
            } else {
                message = damage + "; 已移至 " + aside.string() + ", 以空存储继续";
            }
        }
    } else if (!outcome.connection && !outcome.locked) {
        message = outcome.error;
        unwritable = outcome.error;
    } else if (!outcome.connection) {
        message = outcome.error;
        return report(false);
    }
    if (!unwritable.empty()) {
        // Refusing to start would lock the player out; playing on unsaved is told to them.
        outcome.connection = OpenFallback(databaseFile);
        if (!outcome.connection) return report(false);
        message += "; 以只读方式继续, 进度不会保存";
    }

    PrefsState& state = State();
    state.connection = std::move(outcome.connection);
    state.file = databaseFile;
    state.droppedWriteLogged = false;
    if (!unwritable.empty()) RaiseWriteProblem(unwritable);
    return report(true);
}

void Prefs::Close() {
    PrefsState& state = State();
    state.connection.reset();
    // Closed on purpose: writes from now on are not progress the player expects to keep.
    state.wanted.clear();
    state.file.clear();
}

bool Prefs::IsOpen() { return State().connection != nullptr; }

const fs::path& Prefs::File() { return State().file; }

fs::path Prefs::DefaultProfileDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return fs::path(dataHome) / "runereel";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    // No home at all: a folder under the working directory is still a place to save.
    std::error_code ec;
    const fs::path base = home && *home ? fs::path(home) : fs::current_path(ec);
    return base / ".local" / "share" / "runereel";
}

void Prefs::SetInt(std::string_view key, int value) {
    Change(&Connection::set, key, [key, value](sqlite3_stmt* statement) {
        const int code = BindKeyAndType(statement, key, ValueType::Int);
        return code == SQLITE_OK ? sqlite3_bind_int(statement, 3, value) : code;
    });
}

void Prefs::SetFloat(std::string_view key, float value) {
    Change(&Connection::set, key, [key, value](sqlite3_stmt* statement) {
        const int code = BindKeyAndType(statement, key, ValueType::Float);
        // SQLite stores NaN as NULL; GetFloat reads a NULL float back as NaN.
        return code == SQLITE_OK ? sqlite3_bind_double(statement, 3, value) : code;
    });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Change(&Connection::set, key, [key, value](sqlite3_stmt* statement) {
        const int code = BindKeyAndType(statement, key, ValueType::String);
        return code == SQLITE_OK ? BindText(statement, 3, value) : code;
    });
}

int Prefs::GetInt(std::string_view key, int def) {
    int result = def;
    Lookup(key, [&result](sqlite3_stmt* row) {
        if (!IsType(row, ValueType::Int) || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= INT_MIN && value <= INT_MAX) result = static_cast<int>(value);
    });
    return result;
}

float Prefs::GetFloat(std::string_view key, float def) {
    float result = def;
    Lookup(key, [&result](sqlite3_stmt* row) {
        if (!IsType(row, ValueType::Float)) return;
        const int storage = sqlite3_column_type(row, 1);
        if (storage == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(row, 1));
        else if (storage == SQLITE_NULL) result = std::numeric_limits<float>::quiet_NaN();
    });
    return result;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    std::string result(def);
    Lookup(key, [&result](sqlite3_stmt* row) {
        if (!IsType(row, ValueType::String) || sqlite3_column_type(row, 1) != SQLITE_TEXT) return;
        const unsigned char* text = sqlite3_column_text(row, 1);
        result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    });
    return result;
}

bool Prefs::HasKey(std::string_view key) {
    bool found = false;
    Lookup(key, [&found](sqlite3_stmt*) { found = true; });
    return found;
}

void Prefs::DeleteKey(std::string_view key) {
    Change(&Connection::remove, key, [key](sqlite3_stmt* statement) { return BindText(statement, 1, key); });
}

void Prefs::DeleteAll() {
    Change(&Connection::removeAll, "DeleteAll", [](sqlite3_stmt*) { return SQLITE_OK; });
}

bool Prefs::Commit(const PrefsBatch& batch) {
    PrefsState& state = State();
    if (!state.connection) {
        LogDroppedWrite(batch.Empty() ? "Commit" : batch._changes.front().key);
        return false;
    }
    Connection& connection = *state.connection;
    const auto fail = [&](const std::string& subject) {
        const std::string reason = sqlite3_errmsg(connection.db.get());
        if (sqlite3_get_autocommit(connection.db.get()) == 0) Run(connection.rollback.get());
        Log::Write(LogLevel::Error, "偏好写入失败: " + subject + ": " + reason);
        RaiseWriteProblem(reason);
        return false;
    };
    if (!Run(connection.begin.get())) return fail("BEGIN");
    for (const PrefsBatch::Change& change : batch._changes) {
        const bool removal = std::holds_alternative<PrefsBatch::Removal>(change.value);
        sqlite3_stmt* statement = removal ? connection.remove.get() : connection.set.get();
        int code = BindText(statement, 1, change.key);
        if (code == SQLITE_OK && !removal) {
            if (const int* value = std::get_if<int>(&change.value)) {
                code = sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::Int));
                if (code == SQLITE_OK) code = sqlite3_bind_int(statement, 3, *value);
            } else if (const float* number = std::get_if<float>(&change.value)) {
                code = sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::Float));
                if (code == SQLITE_OK) code = sqlite3_bind_double(statement, 3, *number);
            } else {
                code = sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::String));
                if (code == SQLITE_OK) code = BindText(statement, 3, std::get<std::string>(change.value));
            }
        }
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) return fail(change.key);
    }
    if (!Run(connection.commit.get())) return fail("COMMIT");
    return true;
}

std::optional<std::string> Prefs::TakeWriteProblem() {
    std::optional<std::string> problem;
    problem.swap(State().writeProblem);
    return problem;
}

}  // namespace engine
