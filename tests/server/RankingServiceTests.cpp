// The request handler the HTTP server and the game's embedded mode share: answer shapes,
// errno codes and the name rule.

#include <gtest/gtest.h>

#include "protocol/LeaderboardWire.h"
#include "server/ranking/PlayerName.h"
#include "server/ranking/RankingService.h"
#include "server/ranking/SqliteRankingStore.h"
#include "support/TempDirectory.h"

using namespace Protocol;

namespace {

// Drives the request handler directly, with no HTTP server in between: wire records become JSON,
// go through Handle, and the answer body is parsed back into a wire record. Submit returns the raw
// answer, while SubmitErrno and QueryAs also expect status 200 and a body that parses, so the test
// of refusals by status calls Handle itself. Each test gets its own fixture with a new SQLite
// file, so submissions build on each other inside a test and do not carry over to the next.
class RankingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = Ranking::SqliteRankingStore::Open(folder.Path() / "ranking.sqlite", &error);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with a null service.
        ASSERT_NE(store, nullptr) << error;
        service = std::make_unique<Ranking::RankingService>(*store);
    }

    Ranking::RankingAnswer Submit(const std::string& device, const std::string& name, int num) {
        return service->Handle("POST", kBeatGamesPath, ToJson(RequestRankData{device, name, num}));
    }
    std::string SubmitErrno(const std::string& device, const std::string& name, int num) {
        const Ranking::RankingAnswer answer = Submit(device, name, num);
        EXPECT_EQ(answer.status, 200) << answer.body;
        const Parsed<SubmitRankResponse> parsed = ParseSubmitRankResponse(answer.body);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        // An unparsable answer gives an empty string, which matches none of the codes the tests
        // compare with.
        return parsed.Ok() ? parsed.value->errno_ : "";
    }
    ResponseRankListData QueryAs(const std::string& device) {
        const Ranking::RankingAnswer answer = service->Handle("POST", kQueryRankPath, ToJson(QueryRankRequest{device}));
        EXPECT_EQ(answer.status, 200) << answer.body;
        const Parsed<ResponseRankListData> parsed = ParseResponseRankListData(answer.body);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        return parsed.value.value_or(ResponseRankListData{});
    }

    // Members are destroyed in reverse order: the service goes before the store it was built on,
    // and the store before the folder that holds its file.
    TempDirectory folder{"service"};
    std::unique_ptr<Ranking::SqliteRankingStore> store;
    std::unique_ptr<Ranking::RankingService> service;
};

TEST_F(RankingServiceTest, SubmitAndQueryAnswerTheWireRecords) {
    EXPECT_EQ(SubmitErrno("dev-a", "阿文", 12), "0");
    EXPECT_EQ(SubmitErrno("dev-b", "阿文", 20), "101");
    const ResponseRankListData mine = QueryAs("dev-a");
    EXPECT_EQ(mine.errno_, 0);
    EXPECT_EQ(mine.ownRankId, 1);
    EXPECT_EQ(mine.name, "阿文");
    EXPECT_EQ(mine.bgNum, 12);
    EXPECT_EQ(mine.bgRankList, (std::vector<RankData>{{1, "dev-a", "阿文", 12}}));
    const ResponseRankListData stranger = QueryAs("dev-b");
    EXPECT_EQ(stranger.ownRankId, -1);
    EXPECT_EQ(stranger.name, "");
    EXPECT_EQ(stranger.bgNum, 0);
}

TEST_F(RankingServiceTest, TheHundredAndFiftiethPlayerSeesTheTopHundredAndTheirPlace) {
    // Counts fall from 999 to 850, so player i stands at place i. "玩家150" is five UTF-16 units,
    // the longest a name may be.
    for (int i = 1; i <= 150; ++i) ASSERT_EQ(SubmitErrno("dev-" + std::to_string(i), "玩家" + std::to_string(i), 1000 - i), "0");
    const ResponseRankListData last = QueryAs("dev-150");
    EXPECT_EQ(last.ownRankId, 150);
    EXPECT_EQ(last.bgNum, 850);
    EXPECT_EQ(last.name, "玩家150");
    ASSERT_EQ(last.bgRankList.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(last.bgRankList[i].rankId, i + 1);
    EXPECT_EQ(last.bgRankList.back(), (RankData{100, "dev-100", "玩家100", 900}));
}

TEST_F(RankingServiceTest, NamesOutsideTheRuleAreRefusedWith102) {
    struct Case {
        const char* name;
        bool acceptable;
    };
    // Two to five UTF-16 units are accepted. Blank names and names with control characters are
    // refused even when their length fits: "a\tb" has three units.
    const Case cases[] = {
        {"阿", false},         {"阿文", true},     {"ab", true},        {"abcde", true},      {"abcdef", false},
        {"五个字名字", true},   {"六个字的名字", false},
        {"😀😀", true},         // 4 UTF-16 units
        {"😀😀😀", false},       // 6 units though 3 characters
        {"a😀😀", true},        {"  ", false},      {"\u3000\u3000", false}, {" a ", true},
        {"a\tb", false},       {"ab\x7f", false},  {"a\u0085b", false},  {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ranking::IsAcceptableName(c.name), c.acceptable) << c.name;
        // The device id is derived from the name, so each accepted name gets a row of its own.
        EXPECT_EQ(SubmitErrno(std::string("dev-") + c.name, c.name, 3), c.acceptable ? "0" : "102") << c.name;
    }
    // One row for each of the seven acceptable cases; the refused ones left nothing behind.
    EXPECT_EQ(QueryAs("x").bgRankList.size(), 7u);
    EXPECT_EQ(Ranking::Utf16Length("a😀中"), 4);
    EXPECT_EQ(Ranking::Utf16Length("\xc0\x80"), -1);  // overlong
}

TEST_F(RankingServiceTest, BadRequestsAreRefusedWithoutTouchingTheRanking) {
    struct Case {
        const char* method;
        std::string_view path;
        std::string body;
        int status;
    };
    // The last query body is valid JSON padded with 9000 spaces, so only its size can get it
    // refused. The 65-letter name gets status 400, not errno 102 in a 200 answer.
    const Case cases[] = {
        {"POST", kBeatGamesPath, "not json", 400},
        {"POST", kBeatGamesPath, R"({"deviceId":"d","name":"阿文","num":-3})", 400},
        {"POST", kBeatGamesPath, R"({"deviceId":"d","name":"阿文"})", 400},
        {"POST", kBeatGamesPath, R"({"deviceId":"d","name":")" + std::string(65, 'a') + R"(","num":1})", 400},
        {"POST", kQueryRankPath, R"({"deviceId":[[[[["d"]]]]]})", 400},
        {"POST", kQueryRankPath, R"({"deviceId":"d")" + std::string(9000, ' ') + "}", 400},
        {"GET", kQueryRankPath, "", 405},
        {"GET", kBeatGamesPath, "", 405},
        {"POST", "/tarn/other", "{}", 404},
    };
    for (const Case& c : cases) {
        const Ranking::RankingAnswer answer = service->Handle(c.method, c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << c.path << " " << c.body.substr(0, 60);
        const nlohmann::json body = nlohmann::json::parse(answer.body);
        EXPECT_TRUE(body.contains("message")) << answer.body;
        // The submission's errno is text, the query's a number, as each answer record has it.
        if (c.path == kBeatGamesPath) EXPECT_EQ(body["errno"], "100") << answer.body;
        else EXPECT_EQ(body["errno"], 100) << answer.body;
    }
    EXPECT_TRUE(QueryAs("d").bgRankList.empty());
}

}  // namespace
