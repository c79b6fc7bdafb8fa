// The leaderboard records: exact JSON on the wire, and parsing that checks values.

#include <gtest/gtest.h>

#include "protocol/LeaderboardWire.h"

using namespace Protocol;

namespace {

// Compares text, not parsed values, so member order and spacing count. errno is a string in the
// submit answer but a number in the ranking answer.
TEST(LeaderboardWireTest, RecordsAreWrittenWithTheirMemberNamesInOrder) {
    EXPECT_EQ(ToJson(QueryRankRequest{"dev-1"}), R"({"deviceId":"dev-1"})");
    EXPECT_EQ(ToJson(RequestRankData{"dev-1", "阿文", 42}), R"({"deviceId":"dev-1","name":"阿文","num":42})");
    EXPECT_EQ(ToJson(SubmitRankResponse{"101", "name taken"}), R"({"errno":"101","message":"name taken"})");
    ResponseRankListData answer{0, 3, "阿文", 9, {{1, "d1", "一", 20}}};
    EXPECT_EQ(ToJson(answer),
              R"({"errno":0,"ownRankId":3,"name":"阿文","bgNum":9,)"
              R"("bgRankList":[{"rankId":1,"userId":"d1","name":"一","bgNum":20}]})");
}

TEST(LeaderboardWireTest, TheRankingAnswerIsWrittenAsTheJsonLibraryWouldWriteIt) {
    // Mixes characters that JSON must escape (quote, backslash, control characters) with a slash
    // and characters of several UTF-8 bytes, which may stand as they are.
    const std::string tricky = "q\"b\\s/\b\f\n\r\t\x01\x1f中😀";
    const ResponseRankListData answer{0, 2, tricky, 5, {{1, tricky, "一", 20}, {2, "d2", "", 0}}};
    nlohmann::json rows = nlohmann::json::array();
    for (const RankData& r : answer.bgRankList)
        rows.push_back({{"rankId", r.rankId}, {"userId", r.userId}, {"name", r.name}, {"bgNum", r.bgNum}});
    const nlohmann::json expected = {{"errno", 0}, {"ownRankId", 2}, {"name", tricky}, {"bgNum", 5}, {"bgRankList", rows}};
    // Compares after parsing, so a different but valid way of escaping passes; a wrongly escaped
    // character does not.
    EXPECT_EQ(nlohmann::json::parse(ToJson(answer)), expected);
    EXPECT_EQ(ParseResponseRankListData(ToJson(answer)).value->bgRankList, answer.bgRankList);
}

TEST(LeaderboardWireTest, EveryRecordReadsBackWhatWasWritten) {
    // 2147483647 is the largest 32-bit signed value and must pass; one more is refused in the next
    // test.
    const RequestRankData submission{"dev-1", "阿文", 2147483647};
    const Parsed<RequestRankData> s = ParseRequestRankData(ToJson(submission));
    ASSERT_TRUE(s.Ok()) << s.error;
    EXPECT_EQ(s.value->name, "阿文");
    EXPECT_EQ(s.value->num, 2147483647);

    // An own rank of -1 is accepted here, while -2 is refused further down.
    ResponseRankListData answer{0, -1, "", 0, {}};
    // 100 rows is the most a list may hold; the scores run from 999 down to 900.
    for (int i = 1; i <= 100; ++i) answer.bgRankList.push_back({i, "d" + std::to_string(i), "名字", 1000 - i});
    const Parsed<ResponseRankListData> a = ParseResponseRankListData(ToJson(answer));
    ASSERT_TRUE(a.Ok()) << a.error;
    EXPECT_EQ(a.value->ownRankId, -1);
    EXPECT_EQ(a.value->bgRankList, answer.bgRankList);

    // The message is left out and an unknown member added; neither makes the answer invalid.
    const Parsed<SubmitRankResponse> r = ParseSubmitRankResponse(R"({"errno":"102","extra":"x"})");
    ASSERT_TRUE(r.Ok()) << r.error;
    // The member has a trailing underscore because errno is a macro in the C library; on the wire
    // the name is plain errno.
    EXPECT_EQ(r.value->errno_, "102");
    // Unknown members are passed over even when they hold an array.
    EXPECT_EQ(ParseQueryRankRequest(R"({"deviceId":"abc","later":[1,2]})").value->deviceId, "abc");
}

struct BadText {
    const char* text;
    const char* error;  // part of the expected message
};

TEST(LeaderboardWireTest, SubmissionsWithBadValuesAreRefusedWithTheMemberNamed) {
    // The last rows fail before any member is checked: an unclosed object, bytes that are not
    // UTF-8, half of a surrogate pair, and nesting of 5 levels, the object itself plus four
    // arrays.
    const BadText cases[] = {
        {R"({"deviceId":"d","name":"ab"})", "RequestRankData.num: missing"},
        {R"({"deviceId":"d","name":"ab","num":-1})", "RequestRankData.num: expected an integer from 0"},
        {R"({"deviceId":"d","name":"ab","num":2147483648})", "RequestRankData.num"},
        {R"({"deviceId":"d","name":"ab","num":3.5})", "RequestRankData.num"},
        {R"({"deviceId":"d","name":"ab","num":"3"})", "RequestRankData.num"},
        {R"({"deviceId":"","name":"ab","num":3})", "RequestRankData.deviceId: expected a string of 1 to 128"},
        {R"({"deviceId":7,"name":"ab","num":3})", "RequestRankData.deviceId: expected a string"},
        {R"({"deviceId":"d","name":null,"num":3})", "RequestRankData.name: expected a string"},
        {R"(["deviceId","d"])", "RequestRankData: expected a JSON object"},
        {R"({"deviceId":"d","name":"ab","num":3)", "not valid JSON"},
        {"{\"deviceId\":\"d\",\"name\":\"\xff\xfe\",\"num\":3}", "not valid JSON"},
        {R"({"deviceId":"d","name":"\ud800","num":3})", "not valid JSON"},
        {R"({"deviceId":"d","name":"ab","num":3,"x":[[[[1]]]]})", "nesting deeper than 4"},
    };
    for (const BadText& c : cases) {
        const Parsed<RequestRankData> parsed = ParseRequestRankData(c.text);
        ASSERT_FALSE(parsed.Ok()) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << " → " << parsed.error;
    }
}

TEST(LeaderboardWireTest, SizeAndStringLimitsHoldBeforeParsing) {
    // The text is 315 bytes in all, well within the request size, so the limit on a single string
    // is what refuses it.
    const std::string longId = R"({"deviceId":")" + std::string(300, 'a') + R"("})";
    EXPECT_NE(ParseQueryRankRequest(longId).error.find("longer than 256 bytes"), std::string::npos);
    // The spaces between the value and the brace are legal JSON, so only the total size, 8208
    // bytes against 8192, can be the reason.
    const std::string padded = R"({"deviceId":"a")" + std::string(kMaxRequestBytes, ' ') + "}";
    EXPECT_NE(ParseQueryRankRequest(padded).error.find("exceeds the limit of 8192"), std::string::npos);
    // 200000 brackets, to show that nesting is refused with a message however deep it goes. The
    // first limit is raised to 1000000 so that size does not refuse the text first.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_NE(ParseBoundedJson(deep, JsonLimits{1000000, 4, 10}).error.find("nesting deeper than 4"),
              std::string::npos);
    // Brackets and escaped quotes inside strings are text, not structure.
    EXPECT_TRUE(ParseQueryRankRequest(R"({"deviceId":"[[[[[\"{{{{{"})").Ok());
}

TEST(LeaderboardWireTest, AnswersWithBadValuesAreRefused) {
    // Errors in a list name the row by its index from 0, as in bgRankList[0], while the ranks
    // themselves start at 1, so rankId 0 is refused.
    const BadText cases[] = {
        {R"({"errno":"0","ownRankId":1,"name":"","bgNum":0,"bgRankList":[]})", "ResponseRankListData.errno"},
        {R"({"errno":0,"ownRankId":-2,"name":"","bgNum":0,"bgRankList":[]})", "ResponseRankListData.ownRankId"},
        {R"({"errno":0,"ownRankId":1,"name":"","bgNum":0,"bgRankList":{}})", "bgRankList: expected an array"},
        {R"({"errno":0,"ownRankId":1,"name":"","bgNum":0,"bgRankList":[{"rankId":0,"userId":"u","name":"n","bgNum":1}]})",
         "bgRankList[0].rankId"},
        {R"({"errno":0,"ownRankId":1,"name":"","bgNum":0,"bgRankList":[{"rankId":1,"name":"n","bgNum":1}]})",
         "bgRankList[0].userId: missing"},
    };
    for (const BadText& c : cases) {
        const Parsed<ResponseRankListData> parsed = ParseResponseRankListData(c.text);
        ASSERT_FALSE(parsed.Ok()) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << " → " << parsed.error;
    }
    std::string tooMany = R"({"errno":0,"ownRankId":1,"name":"","bgNum":0,"bgRankList":[)";
    // One row more than the 100 accepted above. Each row is well formed by itself, so the count is
    // what must be reported.
    for (int i = 1; i <= 101; ++i) tooMany += std::string(i > 1 ? "," : "") + R"({"rankId":1,"userId":"u","name":"n","bgNum":1})";
    EXPECT_NE(ParseResponseRankListData(tooMany + "]}").error.find("at most 100 elements"), std::string::npos);

    // Here errno must be a string holding a number: a bare 0, a word, an empty string and a lone
    // minus sign are refused. A message that is no string, or no errno at all, is refused too.
    for (const char* bad : {R"({"errno":0})", R"({"errno":"ok"})", R"({"errno":"0","message":5})", R"({"message":"x"})",
                            R"({"errno":""})", R"({"errno":"-"})"})
        EXPECT_FALSE(ParseSubmitRankResponse(bad).Ok()) << bad;
}

}  // namespace
