#pragma once
// The ranking store under test, by name: "sqlite" (a file in a temporary folder) or "redis" (a
// private redis-server shared by the whole test program, emptied for each test). Redis tests
// skip with the reason when redis-server cannot start here.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/ranking/RedisRankingStore.h"
#include "server/ranking/SqliteRankingStore.h"
#include "support/RedisServerProcess.h"
#include "support/TempDirectory.h"

// Started on first use, stopped (and its folder removed) when the test program exits.
inline RedisServerProcess& SharedRedis() {
    struct Shared {
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("runereel-redis-" + std::to_string(getpid()));
        bool made = std::filesystem::create_directories(folder);
        RedisServerProcess redis{folder};
        ~Shared() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static Shared shared;
    return shared.redis;
}

class StoreFixture : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "redis" && !SharedRedis().Available()) GTEST_SKIP() << SharedRedis().Why();
        Reopen();
        if (auto* redis = dynamic_cast<Ranking::RedisRankingStore*>(store.get())) {
            std::string error;
            ASSERT_TRUE(redis->Clear(&error)) << error;
        }
    }

    // Drops the store object and opens the same ranking again.
    void Reopen() {
        store.reset();
        std::string error;
        if (GetParam() == "sqlite") {
            store = Ranking::SqliteRankingStore::Open(folder.Path() / "ranking.sqlite", &error);
        } else {
            const auto address = Ranking::RedisAddress::Parse(SharedRedis().Url());
            ASSERT_TRUE(address);
            store = Ranking::RedisRankingStore::Open(*address, 4, std::chrono::seconds(1), &error);
        }
        ASSERT_NE(store, nullptr) << error;
    }

    Ranking::SubmitResult Submit(const std::string& device, const std::string& name, int num) {
        std::string error;
        const Ranking::SubmitResult result = store->Submit(device, name, num, &error);
        EXPECT_NE(result, Ranking::SubmitResult::Failed) << error;
        return result;
    }
    Ranking::Standing Query(const std::string& device, int top = 100) {
        std::string error;
        std::optional<Ranking::Standing> standing = store->Query(device, top, &error);
        EXPECT_TRUE(standing) << error;
        return standing.value_or(Ranking::Standing{});
    }

    TempDirectory folder{"ranking"};
    std::unique_ptr<Ranking::RankingStore> store;
};

inline std::string StoreName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
