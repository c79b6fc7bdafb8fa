// The pipelined Redis connections: replies reach the caller that sent the command however many
// threads share a connection, and a connection Redis drops fails its commands with the reason
// and is made again for the next one.

#include <hiredis/hiredis.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.h"
#include "server/ranking/RedisPipeline.h"

namespace {

// Exercises a pipeline of two connections against the shared Redis server, and skips when there is
// none. One test has 16 threads call it at once and compares each echo with what was sent; the
// other cuts the connections from outside and counts how many calls fail before the pipeline works
// again.
std::unique_ptr<Ranking::RedisPipeline> OpenShared(int connections) {
    std::string error;
    auto pipeline = Ranking::RedisPipeline::Open("127.0.0.1", SharedRedis().Port(), connections, &error);
    EXPECT_TRUE(pipeline) << error;
    return pipeline;
}

TEST(RedisPipelineTest, EveryCallerGetsTheReplyToItsOwnCommand) {
    if (!SharedRedis().Available()) GTEST_SKIP() << SharedRedis().Why();
    auto pipeline = OpenShared(2);
    ASSERT_TRUE(pipeline);
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                // The payload names its thread and step, so a reply handed to the wrong caller
                // cannot match. The zero byte inside it means lengths must be respected both ways,
                // which is why the reply is compared by len.
                const std::string payload = "t" + std::to_string(t) + "-" + std::to_string(i) + std::string(1, '\0') + "end";
                std::string error;
                Ranking::RedisReplyPtr reply = pipeline->Call({"ECHO", payload}, &error);
                if (!reply || reply->type != REDIS_REPLY_STRING || std::string(reply->str, reply->len) != payload) ++wrong;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
}

TEST(RedisPipelineTest, AConnectionRedisDropsFailsItsCommandWithTheReasonAndIsMadeAgain) {
    if (!SharedRedis().Available()) GTEST_SKIP() << SharedRedis().Why();
    auto pipeline = OpenShared(2);
    ASSERT_TRUE(pipeline);
    std::string error;
    ASSERT_TRUE(pipeline->Call({"PING"}, &error)) << error;
    // Closes the ordinary client connections of this Redis, both of the pipeline's among them.
    const std::string kill = "/usr/bin/redis-cli -p " + std::to_string(SharedRedis().Port()) + " CLIENT KILL TYPE normal > /dev/null";
    ASSERT_EQ(std::system(kill.c_str()), 0);

    int failures = 0;
    // Four calls are enough to meet both dropped connections and still find them working again.
    for (int i = 0; i < 4; ++i) {
        error.clear();
        if (pipeline->Call({"PING"}, &error)) continue;
        ++failures;
        EXPECT_NE(error.find("redis at 127.0.0.1:"), std::string::npos) << error;
    }
    EXPECT_GE(failures, 1);
    EXPECT_LE(failures, 2) << "one command per dropped connection";
    EXPECT_TRUE(pipeline->Call({"PING"}, &error)) << error;
}

}  // namespace
