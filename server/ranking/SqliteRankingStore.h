#pragma once
// The ranking in one SQLite file: the default store of the server and the store of the game's
// embedded mode (a file of its own in the profile folder, e.g. "<profile>/leaderboard.sqlite").
//
// Durability: WAL journal with synchronous=FULL; every accepted submission is one transaction,
// and Submit returns Recorded only after that transaction has committed, so an acknowledged
// record survives a crash or a power cut. Every value reaches SQL as a bound parameter.
//
// Reads never touch the file: the whole ranking is loaded into a RankingBoard at open and every
// committed change is applied to it, so places cost O(log n). That is only right while this
// object is the file's single writer, so the file is opened with an exclusive lock: a second
// process (or a second store in this process) on the same file fails to open with a clear error.
// Many servers share one ranking through RedisRankingStore instead.
//
// Group commit: a disk flush costs milliseconds, so submissions that arrive while one is being
// written wait and are then written together in one transaction by one of their threads (each
// still planned in arrival order, each seeing the ones before it); all of them are answered once
// that transaction has committed. A failed transaction fails every submission of its batch and
// changes nothing.
//
// Threads: queries run in parallel with each other and with disk writes; a query waits only for
// the in-memory update after a commit.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "server/ranking/RankingBoard.h"
#include "server/ranking/RankingStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Ranking {

class SqliteRankingStore final : public RankingStore {
public:
    // Opens (creating it and its folder if needed) the ranking file; null with `error` set when
    // it cannot be opened, is not a ranking file, or is in use by another process.
    static std::unique_ptr<SqliteRankingStore> Open(const std::filesystem::path& file, std::string* error);
    ~SqliteRankingStore() override;

    SubmitResult Submit(std::string_view deviceId, std::string_view name, std::int32_t num,
                        std::string* error) override;
    std::optional<Standing> Query(std::string_view deviceId, int topCount, std::string* error) override;
    std::string Describe() const override;

private:
    SqliteRankingStore(sqlite3* db, std::filesystem::path file);
    bool Prepare(std::string* error);
    bool Load(std::string* error);

    struct Waiting {
        RankingBoard::Submission submission;
        SubmitResult result = SubmitResult::Failed;
        std::string error;
        bool done = false;
    };
    // Plans, writes and applies one batch; run by one thread at a time, without `_queueMutex`.
    void WriteBatch(const std::vector<Waiting*>& batch);

    sqlite3* _db;
    sqlite3_stmt* _upsert = nullptr;
    std::filesystem::path _file;

    std::mutex _queueMutex;           // guards _queue and _writing
    std::condition_variable _written;
    std::vector<Waiting*> _queue;     // submissions waiting for the next batch
    bool _writing = false;            // a thread is writing a batch

    mutable std::shared_mutex _read;  // guards _board against a concurrent Apply
    RankingBoard _board;

    // The last top rows handed out, kept until an applied change may alter them.
    std::mutex _topMutex;
    TopRows _top;
    int _topCount = 0;  // rows asked for when _top was made; 0: none kept
};

}  // namespace Ranking
