/*
 * The ranking is held in memory in _board, which answers queries, while SQLite keeps the durable
 * copy that Load reads at opening. Submit gathers waiting submissions into batches: one of the
 * submitting threads plans a batch, commits it in one transaction and then applies it to the
 * board. _queueMutex guards the queue and the writer role, _read guards the board against readers,
 * and _topMutex guards the cached top rows. _read is taken before _topMutex wherever both are
 * held.
 */
#include "server/ranking/SqliteRankingStore.h"

#include <sqlite3.h>

#include <system_error>

namespace Ranking {
namespace {

// UNIQUE makes the file itself refuse two devices with one name: the upsert resolves conflicts on
// device_id alone, so a name conflict fails the statement and with it the batch.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players("
    " device_id TEXT PRIMARY KEY NOT NULL,"
    " name TEXT NOT NULL UNIQUE,"
    " best INTEGER NOT NULL,"
    " reached INTEGER NOT NULL)";

// `reached` changes only when the record rises; the caller has already decided the new values,
// the statement states them and keeps the file's own guarantee that a count never falls.
constexpr const char* kUpsert =
    "INSERT INTO players(device_id, name, best, reached) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(device_id) DO UPDATE SET name = excluded.name, "
    " reached = CASE WHEN excluded.best > best THEN excluded.reached ELSE reached END, "
    " best = MAX(best, excluded.best)";

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db));
    // The message is allocated by SQLite and must be released with sqlite3_free, which accepts
    // null.
    sqlite3_free(message);
    return false;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::unique_ptr<SqliteRankingStore> SqliteRankingStore::Open(const std::filesystem::path& file, std::string* error) {
    if (file.has_parent_path()) {
        std::error_code ec;
        // The result is not checked here: if the directory is still missing, opening the file
        // fails below and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // once; after opening, the _writing flag ensures that.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        SetError(error, "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        // A failed open usually still yields a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the handle, so the early returns below close it through the
    // destructor.
    std::unique_ptr<SqliteRankingStore> store(new SqliteRankingStore(db, file));
    // Exclusive mode is set before WAL is first used, and BEGIN EXCLUSIVE takes the lock now, so a
    // file held by another process is reported at opening and not at the first submission.
    std::string why;
    // The exclusive lock is taken by the first transaction and then kept until close.
    const bool ok = Exec(db, "PRAGMA locking_mode=EXCLUSIVE", &why) && Exec(db, "PRAGMA journal_mode=WAL", &why) &&
                    Exec(db, "PRAGMA synchronous=FULL", &why) && Exec(db, "BEGIN EXCLUSIVE", &why) &&
                    Exec(db, kSchema, &why) && Exec(db, "COMMIT", &why);
    if (!ok) {
        if (sqlite3_errcode(db) == SQLITE_BUSY || sqlite3_errcode(db) == SQLITE_LOCKED)
            why = "it is in use by another process";
        SetError(error, "cannot open the ranking file " + file.string() + ": " + why);
        return nullptr;
    }
    // The upsert can be prepared only once the players table exists, so this follows the schema.
    if (!store->Prepare(&why) || !store->Load(&why)) {
        SetError(error, "cannot read the ranking file " + file.string() + ": " + why);
        return nullptr;
    }
    return store;
}

SqliteRankingStore::SqliteRankingStore(sqlite3* db, std::filesystem::path file) : _db(db), _file(std::move(file)) {}

SqliteRankingStore::~SqliteRankingStore() {
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(_upsert);
    sqlite3_close(_db);
}

bool SqliteRankingStore::Prepare(std::string* error) {
    if (sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) == SQLITE_OK) return true;
    SetError(error, sqlite3_errmsg(_db));
    return false;
}

bool SqliteRankingStore::Load(std::string* error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT device_id, name, best, reached FROM players", -1, &select, nullptr) !=
        SQLITE_OK) {
        SetError(error, sqlite3_errmsg(_db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // The text is fetched before its size, because fetching may convert the value and so
        // change the byte count. The view lasts until the next step or the finalize.
        const auto text = [select](int column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
            return std::string_view(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(select, column)));
        };
        _board.Apply(text(0), text(1), sqlite3_column_int(select, 2), sqlite3_column_int64(select, 3));
    }
    sqlite3_finalize(select);
    // The loop also ends on errors; only SQLITE_DONE means that all rows were read.
    if (rc == SQLITE_DONE) return true;
    SetError(error, sqlite3_errmsg(_db));
    return false;
}

SubmitResult SqliteRankingStore::Submit(std::string_view deviceId, std::string_view name, std::int32_t num,
                                        std::string* error) {
    // This lives on the caller's stack while the queue points to it, so Submit must not return
    // before `done`.
    Waiting mine;
    mine.submission = RankingBoard::Submission{std::string(deviceId), std::string(name), num};
    std::unique_lock lock(_queueMutex);
    _queue.push_back(&mine);
    while (!mine.done) {
        if (_writing) {
            _written.wait(lock);
            continue;
        }
        // Nobody is writing: this thread writes everything waiting, its own submission included.
        std::vector<Waiting*> batch;
        // Taking the whole queue lets submissions arriving during the disk write gather for the
        // next batch. If B and C arrive while A writes, one of them later commits both with a
        // single transaction.
        batch.swap(_queue);
        _writing = true;
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        // Set under the lock, after the results are filled in. Once the lock is released, a waiter
        // may return and destroy its entry, so the batch must not be touched after that.
        for (Waiting* w : batch) w->done = true;
        _writing = false;
        // Wakes both the threads that were answered and those still queued, one of which becomes
        // the next writer.
        _written.notify_all();
    }
    if (mine.result == SubmitResult::Failed) SetError(error, mine.error);
    return mine.result;
}

void SqliteRankingStore::WriteBatch(const std::vector<Waiting*>& batch) {
    std::vector<RankingBoard::Submission> submissions;
    submissions.reserve(batch.size());
    for (const Waiting* w : batch) submissions.push_back(w->submission);
    // Only this thread changes the board, so planning needs no lock against readers.
    const std::vector<RankingBoard::Change> changes = _board.Plan(submissions);

    std::string why;
    bool ok = Exec(_db, "BEGIN IMMEDIATE", &why);
    for (std::size_t i = 0; ok && i < batch.size(); ++i) {
        // Entries that change nothing need no statement but still get their result below;
        // changes[i] belongs to batch[i].
        if (changes[i].nameTaken || !changes[i].changes) continue;
        const RankingBoard::Submission& s = submissions[i];
        sqlite3_reset(_upsert);
        // SQLITE_STATIC means SQLite keeps the pointer without copying; `submissions` outlives the
        // step, and the bindings are cleared afterwards.
        sqlite3_bind_text(_upsert, 1, s.deviceId.data(), static_cast<int>(s.deviceId.size()), SQLITE_STATIC);
        sqlite3_bind_text(_upsert, 2, s.name.data(), static_cast<int>(s.name.size()), SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 3, s.num);
        // A rename that states the same count leaves the stored value alone: with 50 reached at 7,
        // writing 50 again keeps 7, as the CASE asks for a strictly higher count.
        sqlite3_bind_int64(_upsert, 4, changes[i].reached);
        ok = sqlite3_step(_upsert) == SQLITE_DONE;
        if (!ok) why = sqlite3_errmsg(_db);
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
    }
    // COMMIT returns once the transaction is in the flushed journal (synchronous=FULL).
    if (ok) ok = Exec(_db, "COMMIT", &why);
    // The batch fails as a whole. The board has not been touched yet, so there is nothing to undo
    // in memory.
    if (!ok) {
        std::string ignored;
        Exec(_db, "ROLLBACK", &ignored);
        for (Waiting* w : batch) {
            w->result = SubmitResult::Failed;
            w->error = "ranking write failed: " + why;
        }
        return;
    }
    // Held for the whole batch, so a query sees all of it or none. Applying after COMMIT keeps
    // queries from showing a count that is not yet on disk.
    std::unique_lock read(_read);
    std::lock_guard top(_topMutex);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const RankingBoard::Submission& s = submissions[i];
        if (changes[i].changes) {
            _board.Apply(s.deviceId, s.name, changes[i].best, changes[i].reached);
            // The count is tested first because _top may still be null, and once dropped the rows
            // need no further check.
            if (_topCount > 0 && MayChangeTop(*_top, _topCount, s.deviceId, changes[i].best)) _topCount = 0;
        }
        batch[i]->result = changes[i].nameTaken ? SubmitResult::NameTaken : SubmitResult::Recorded;
    }
}

std::optional<Standing> SqliteRankingStore::Query(std::string_view deviceId, int topCount, std::string*) {
    std::shared_lock read(_read);
    Standing standing;
    if (const RankingBoard::Entry* entry = _board.Find(deviceId)) {
        standing.ownPlace = _board.PlaceOf(*entry);
        standing.ownName = entry->name;
        standing.ownBest = entry->best;
    }
    std::lock_guard top(_topMutex);
    // One snapshot is kept, for the count last asked for; a different count rebuilds it. The
    // shared lock on _read is still held, so the board cannot change between building the rows and
    // storing them.
    if (_topCount != topCount || topCount < 1) {
        _top = std::make_shared<const std::vector<PlayerRecord>>(_board.Top(topCount));
        _topCount = topCount;
    }
    standing.top = _top;
    return standing;
}

std::string SqliteRankingStore::Describe() const {
    std::error_code ec;
    const std::filesystem::path shown = std::filesystem::absolute(_file, ec);
    return "sqlite:" + (ec ? _file : shown).string();
}

}  // namespace Ranking
