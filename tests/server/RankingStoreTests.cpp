// The ranking semantics, the same cases against both stores.

#include <algorithm>
#include <map>
#include <random>
#include <thread>

#include "support/LoopbackPort.h"

#include "StoreFixture.h"

using Ranking::PlayerRecord;
using Ranking::SubmitResult;

namespace {

using RankingStoreTest = StoreFixture;

// Checks one set of ranking rules against each store: the fixture takes the store's name as its
// parameter, and the instantiation below the last TEST_P supplies "sqlite" and "redis". Those
// tests go through the fixture's Submit, Query and Reopen, and the order of submissions matters in
// them because equal counts rank by arrival. The plain TESTs that follow open stores or parse
// addresses themselves, to check what belongs to one kind of store: the file lock, the address
// format, lost scripts and the lifetime of cached top rows.
TEST_P(RankingStoreTest, UnknownDeviceHasNoPlaceAndEmptyBoardHasNoRows) {
    const Ranking::Standing standing = Query("nobody");
    EXPECT_EQ(standing.ownPlace, -1);
    EXPECT_EQ(standing.ownName, "");
    EXPECT_EQ(standing.ownBest, 0);
    EXPECT_TRUE(standing.top->empty());
}

TEST_P(RankingStoreTest, BestCountWinsAndALowerSubmissionOnlyRenames) {
    EXPECT_EQ(Submit("dev-a", "阿文", 12), SubmitResult::Recorded);
    EXPECT_EQ(Submit("dev-a", "阿文", 30), SubmitResult::Recorded);
    // The lower count 7 still carries a new name: the rename is kept and the best stays 30.
    EXPECT_EQ(Submit("dev-a", "小文", 7), SubmitResult::Recorded);
    const Ranking::Standing standing = Query("dev-a");
    EXPECT_EQ(standing.ownPlace, 1);
    EXPECT_EQ(standing.ownBest, 30);
    EXPECT_EQ(standing.ownName, "小文");
    EXPECT_EQ(*standing.top, (std::vector<PlayerRecord>{{"dev-a", "小文", 30}}));
}

TEST_P(RankingStoreTest, EqualCountsAreOrderedByWhoReachedThemFirst) {
    Submit("early", "早早", 10);
    Submit("late", "晚晚", 10);
    Submit("early", "早早", 10);  // reaching the same count again keeps the old moment
    Submit("low", "低低", 3);
    EXPECT_EQ(*Query("x").top, (std::vector<PlayerRecord>{{"early", "早早", 10}, {"late", "晚晚", 10}, {"low", "低低", 3}}));

    // Each rise sets a new moment. "late" gets to 11 first, so the order the two had at 10 is
    // reversed once "early" follows.
    Submit("late", "晚晚", 11);
    Submit("early", "早早", 11);  // now the later one at 11
    const Ranking::Standing standing = Query("early");
    EXPECT_EQ(*standing.top, (std::vector<PlayerRecord>{{"late", "晚晚", 11}, {"early", "早早", 11}, {"low", "低低", 3}}));
    EXPECT_EQ(standing.ownPlace, 2);
    EXPECT_EQ(Query("low").ownPlace, 3);
}

TEST_P(RankingStoreTest, ANameBelongsToOneDeviceUntilItRenames) {
    Submit("dev-a", "阿文", 5);
    EXPECT_EQ(Submit("dev-b", "阿文", 50), SubmitResult::NameTaken);
    EXPECT_EQ(Query("dev-b").ownPlace, -1);  // a refused submission changes nothing
    EXPECT_EQ(Submit("dev-a", "阿文", 6), SubmitResult::Recorded);  // the owner may reuse it

    EXPECT_EQ(Submit("dev-a", "新名", 6), SubmitResult::Recorded);
    EXPECT_EQ(Submit("dev-b", "阿文", 50), SubmitResult::Recorded);  // freed by the rename
    // The former owner has no claim left on a name it gave up, even with the higher count of 60.
    EXPECT_EQ(Submit("dev-a", "阿文", 60), SubmitResult::NameTaken);
    EXPECT_EQ(*Query("x").top, (std::vector<PlayerRecord>{{"dev-b", "阿文", 50}, {"dev-a", "新名", 6}}));
}

TEST_P(RankingStoreTest, TopRowsAreLimitedAndThePlaceCountsEveryone) {
    // Counts run from 1000 down to 851 without ties, so dev-i stands at place i + 1: the last of
    // the 100 rows is dev-99 with 901, and dev-149 is at 150, outside the rows it gets.
    for (int i = 0; i < 150; ++i) Submit("dev-" + std::to_string(i), "p" + std::to_string(i), 1000 - i);
    const Ranking::Standing last = Query("dev-149");
    EXPECT_EQ(last.ownPlace, 150);
    EXPECT_EQ(last.ownBest, 851);
    ASSERT_EQ(last.top->size(), 100u);
    EXPECT_EQ(last.top->front(), (PlayerRecord{"dev-0", "p0", 1000}));
    EXPECT_EQ(last.top->back(), (PlayerRecord{"dev-99", "p99", 901}));
    EXPECT_EQ(Query("dev-0", 3).top->size(), 3u);
}

TEST_P(RankingStoreTest, TheRankingSurvivesReopening) {
    Submit("dev-a", "阿文", 5);
    Submit("dev-b", "贝贝", 5);
    Submit("dev-c", "西西", 9);
    Reopen();
    // dev-a and dev-b tie at 5, so their order comes out right only if the moments of arrival were
    // stored along with the counts.
    EXPECT_EQ(*Query("x").top, (std::vector<PlayerRecord>{{"dev-c", "西西", 9}, {"dev-a", "阿文", 5}, {"dev-b", "贝贝", 5}}));
    // Arrival order goes on after the reopen: a new 9 comes after the old one.
    Submit("dev-d", "迪迪", 9);
    EXPECT_EQ(Query("dev-d").ownPlace, 2);
    // Name ownership has to come back too: dev-a still holds this name.
    EXPECT_EQ(Submit("dev-e", "阿文", 1), SubmitResult::NameTaken);
}

TEST_P(RankingStoreTest, ConcurrentSubmissionsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run. Each thread
        // calls the store with its own error string, and no two submissions share a device or a
        // name, so Recorded is the only right result.
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                std::string error;
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                EXPECT_EQ(store->Submit("dev" + id, "n" + id, i, &error), SubmitResult::Recorded) << error;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Query("dev" + std::to_string(t) + "-49").ownBest, 49);
    // 200 devices were submitted, but the rows stop at 100. Four devices share the count 49, so
    // only the count of the first row is certain.
    const Ranking::Standing standing = Query("x");
    ASSERT_EQ(standing.top->size(), 100u);
    EXPECT_EQ(standing.top->front().best, 49);
}

// A long random walk of submissions compared after every step with a plain model of the rules:
// sort by (best desc, moment reached asc). Five rows are asked for, so a store that keeps the
// top rows must also drop them whenever a submission changes them.
TEST_P(RankingStoreTest, RandomSubmissionsMatchAPlainModel) {
    struct Model {
        std::string name;
        int best;
        int reached;
    };
    std::map<std::string, Model> model;
    // The fixed seed repeats the same walk on each run, so a failing step can be reproduced. With
    // 25 devices, 30 names and counts from 0 to 11, taken names, renames and ties come up often.
    std::mt19937 random(7);
    // Advances only for a new device or a higher count, so no two entries share a moment and the
    // sort below has exactly one right order.
    int moment = 0;
    for (int step = 0; step < 400; ++step) {
        const std::string device = "d" + std::to_string(random() % 25);
        const std::string name = "名" + std::to_string(random() % 30);
        const int num = static_cast<int>(random() % 12);
        // Worked out before the model changes. A device's own name does not count as taken, so it
        // may submit it again.
        const bool taken = std::any_of(model.begin(), model.end(),
                                       [&](const auto& p) { return p.first != device && p.second.name == name; });
        const SubmitResult result = Submit(device, name, num);
        ASSERT_EQ(result, taken ? SubmitResult::NameTaken : SubmitResult::Recorded) << "step " << step;
        if (!taken) {
            auto it = model.find(device);
            if (it == model.end()) model[device] = Model{name, num, ++moment};
            else {
                // The rename applies whatever the count. With a best of 7, submitting 7 keeps the
                // old moment, while 8 replaces the entry and takes the next one.
                it->second.name = name;
                if (num > it->second.best) it->second = Model{name, num, ++moment};
            }
        }
        std::vector<std::pair<std::string, Model>> order(model.begin(), model.end());
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.second.best != b.second.best ? a.second.best > b.second.best : a.second.reached < b.second.reached;
        });
        std::vector<PlayerRecord> expected;
        for (const auto& [id, m] : order)
            if (expected.size() < 5) expected.push_back({id, m.name, m.best});
        // Asked by another device, so nothing the submitter changed shows up as its own row.
        const std::string asker = "d" + std::to_string(random() % 25);
        const Ranking::Standing standing = Query(asker, 5);
        ASSERT_EQ(*standing.top, expected) << "step " << step;
        const auto own = std::find_if(order.begin(), order.end(), [&](const auto& p) { return p.first == asker; });
        // The place is the position in the full order, not in the five rows: index 7 gives place
        // 8. A device that has not got a submission recorded yet expects -1.
        ASSERT_EQ(standing.ownPlace, own == order.end() ? -1 : static_cast<int>(own - order.begin()) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, RankingStoreTest, ::testing::Values("sqlite", "redis"), StoreName);

TEST(SqliteRankingStoreTest, OneWriterPerFileAndForeignFilesAreRefused) {
    TempDirectory folder("ranking");
    std::string error;
    auto first = Ranking::SqliteRankingStore::Open(folder.Path() / "board.sqlite", &error);
    ASSERT_NE(first, nullptr) << error;
    // "first" is still open here and holds the file, so the second Open has to fail.
    EXPECT_EQ(Ranking::SqliteRankingStore::Open(folder.Path() / "board.sqlite", &error), nullptr);
    EXPECT_NE(error.find("in use by another process"), std::string::npos) << error;

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Open reads it.
    std::ofstream(folder.Path() / "text.sqlite") << "this is not a database, just some words that fill a page";
    EXPECT_EQ(Ranking::SqliteRankingStore::Open(folder.Path() / "text.sqlite", &error), nullptr);
    EXPECT_NE(error.find("text.sqlite"), std::string::npos) << error;
}

TEST(RedisAddressTest, ParsesOnlyHostAndPort) {
    const auto full = Ranking::RedisAddress::Parse("redis://10.0.0.5:6380");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->host, "10.0.0.5");
    EXPECT_EQ(full->port, 6380);
    // Without a port in the address, 6379 is used.
    EXPECT_EQ(Ranking::RedisAddress::Parse("redis://cache")->port, 6379);
    // In turn: another scheme, no host, port zero, a port above 65535, credentials, and a port
    // that is not a number.
    for (const char* bad : {"http://a:1", "redis://", "redis://a:0", "redis://a:70000", "redis://u:p@a:1", "redis://a:x"})
        EXPECT_FALSE(Ranking::RedisAddress::Parse(bad)) << bad;
}

TEST(RedisRankingStoreTest, AnUnreachableRedisIsAClearError) {
    std::string error;
    EXPECT_EQ(Ranking::RedisRankingStore::Open({"127.0.0.1", LoopbackPort::Free()}, 1, std::chrono::seconds(1), &error),
              nullptr);
    EXPECT_NE(error.find("cannot reach redis"), std::string::npos) << error;
}

TEST(RedisRankingStoreTest, ScriptsForgottenByRedisAreSentAgain) {
    if (!SharedRedis().Available()) GTEST_SKIP() << SharedRedis().Why();
    std::string error;
    auto store = Ranking::RedisRankingStore::Open(*Ranking::RedisAddress::Parse(SharedRedis().Url()), 1,
                                                  std::chrono::milliseconds(0), &error);
    ASSERT_TRUE(store) << error;
    // The Redis server is shared with other tests, so rows left there could push dev-a off place
    // 1.
    ASSERT_TRUE(store->Clear(&error)) << error;
    // SCRIPT FLUSH empties the script cache of Redis. It runs before the submission and again
    // before the query, so each of the two has to recover from it.
    const std::string flush = "/usr/bin/redis-cli -p " + std::to_string(SharedRedis().Port()) + " SCRIPT FLUSH > /dev/null";
    ASSERT_EQ(std::system(flush.c_str()), 0);
    EXPECT_EQ(store->Submit("dev-a", "阿文", 3, &error), Ranking::SubmitResult::Recorded) << error;
    ASSERT_EQ(std::system(flush.c_str()), 0);
    const std::optional<Ranking::Standing> standing = store->Query("dev-a", 10, &error);
    ASSERT_TRUE(standing) << error;
    EXPECT_EQ(standing->ownPlace, 1);
}

TEST(RedisRankingStoreTest, TopRowsFromAnotherServerShowWithinTheirLifetimeAndNeverContradictTheOwnPlace) {
    if (!SharedRedis().Available()) GTEST_SKIP() << SharedRedis().Why();
    const auto address = Ranking::RedisAddress::Parse(SharedRedis().Url());
    std::string error;
    auto writer = Ranking::RedisRankingStore::Open(*address, 1, std::chrono::milliseconds(200), &error);
    // Two stores on one Redis act as two servers: what the writer submits does not touch the top
    // rows the reader has kept.
    auto reader = Ranking::RedisRankingStore::Open(*address, 1, std::chrono::milliseconds(200), &error);
    ASSERT_TRUE(writer && reader) << error;
    ASSERT_TRUE(writer->Clear(&error)) << error;
    // Counts 10 to 14, so dev-4 leads.
    for (int i = 0; i < 5; ++i) writer->Submit("dev-" + std::to_string(i), "p" + std::to_string(i), 10 + i, &error);
    ASSERT_EQ(reader->Query("dev-0", 3, &error)->top->front().deviceId, "dev-4");  // cached now

    ASSERT_EQ(writer->Submit("star", "星星", 99, &error), Ranking::SubmitResult::Recorded);
    // The reader's kept rows still begin with dev-4, which cannot be true if "star" is at place 1,
    // so they have to be fetched again.
    const Ranking::Standing star = *reader->Query("star", 3, &error);
    EXPECT_EQ(star.ownPlace, 1);
    EXPECT_EQ(star.top->front(), (PlayerRecord{"star", "星星", 99}));  // refetched: it contradicted

    ASSERT_EQ(writer->Submit("comet", "彗星", 200, &error), Ranking::SubmitResult::Recorded);
    // dev-0 now stands at place 7, outside the three kept rows, so nothing contradicts them and
    // "comet" stays unseen for now.
    EXPECT_EQ(reader->Query("dev-0", 3, &error)->top->front().deviceId, "star");  // still within the lifetime
    // Longer than the 200 ms lifetime, so the next query has to fetch the rows again.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(reader->Query("dev-0", 3, &error)->top->front().deviceId, "comet");
}

}  // namespace
