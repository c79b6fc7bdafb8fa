// The analytics records: the signing input, header checks, token answers and event batches.

#include <gtest/gtest.h>

#include "protocol/AnalyticsWire.h"

using namespace Protocol;

namespace {

// The order is app id, secret, timestamp, nonce, with no separator between them. Both sides must
// build the same text, so a separator or another order would change every signature.
TEST(AnalyticsWireTest, TheSignatureInputIsThePlainConcatenation) {
    EXPECT_EQ(SignatureInput("app1", "s3cr3t", "1766700000000", "12345678"), "app1s3cr3t176670000000012345678");
}

TEST(AnalyticsWireTest, TokenHeadersAreCheckedForForm) {
    // The accepted form: 32 lowercase characters. The last two cases below break the letter case
    // and the length in turn.
    const std::string sig(32, 'a');
    const Parsed<TokenRequestHeaders> ok = CheckTokenRequestHeaders("app1", "1766700000000", "10000000", sig);
    ASSERT_TRUE(ok.Ok()) << ok.error;
    EXPECT_EQ(ok.value->timestampMs, 1766700000000);
    // The three texts and the signature are the arguments; error is the header name the message
    // must begin with.
    struct Case {
        const char *appId, *timestamp, *nonce;
        std::string signature;
        const char* error;
    };
    // Each row spoils one header and keeps the others acceptable, so the error can only name that
    // one. The limits show in pairs: a 13-digit timestamp passes above and 16 digits fail here;
    // the nonce 10000000 passes, while 9999999 and 99999999 fail.
    const Case cases[] = {
        {"", "1", "10000000", sig, "appId"},
        {"app 1", "1", "10000000", sig, "appId"},
        {"app1", "", "10000000", sig, "timestamp"},
        {"app1", "-5", "10000000", sig, "timestamp"},
        {"app1", "1234567890123456", "10000000", sig, "timestamp"},
        {"app1", "1", "9999999", sig, "nonce"},
        {"app1", "1", "99999999", sig, "nonce"},
        {"app1", "1", "1234567a", sig, "nonce"},
        {"app1", "1", "10000000", std::string(32, 'A'), "signature"},
        {"app1", "1", "10000000", std::string(31, 'a'), "signature"},
    };
    for (const Case& c : cases) {
        const Parsed<TokenRequestHeaders> parsed = CheckTokenRequestHeaders(c.appId, c.timestamp, c.nonce, c.signature);
        ASSERT_FALSE(parsed.Ok()) << c.appId << " " << c.timestamp << " " << c.nonce;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
    }
}

TEST(AnalyticsWireTest, ExpirationIsAUtcDateTimeBothWays) {
    EXPECT_EQ(FormatExpiration(0), "1970-01-01T00:00:00Z");
    // 20448 whole days of 86400 seconds plus 17999 seconds, which is 04:59:59.
    EXPECT_EQ(FormatExpiration(1766725199), "2025-12-26T04:59:59Z");
    EXPECT_EQ(ParseExpiration("2025-12-26T04:59:59Z"), 1766725199);
    // 2024 is a leap year, so this 29 February is accepted, while the same day in 2025 is refused
    // below.
    EXPECT_EQ(ParseExpiration("2024-02-29T23:00:00Z"), 1709247600);
    // In turn: a day that does not exist, a space for the T, hour 24, no Z, an offset instead of
    // Z, and a letter in the month.
    for (const char* bad : {"2025-02-29T00:00:00Z", "2025-12-26 04:59:59Z", "2025-12-26T24:00:00Z", "2025-12-26T04:59:59",
                            "2025-12-26T04:59:59+08:00", "2025-1a-26T04:59:59Z"})
        EXPECT_FALSE(ParseExpiration(bad)) << bad;
}

TEST(AnalyticsWireTest, TokenAnswersRoundTripAndSuccessNeedsCredentials) {
    AppEventsResponse answer{200, "ok", {"", "A1", "S1", "T1", "2030-01-01T00:00:00Z"}};
    const Parsed<AppEventsResponse> parsed = ParseAppEventsResponse(ToJson(answer));
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.value->data.SecurityToken, "T1");
    // The exact text fixes the member order, and shows that an empty ErrorCode is still written.
    EXPECT_EQ(ToJson(answer),
              R"({"code":200,"message":"ok","data":{"ErrorCode":"","AccessKeyId":"A1","AccessKeySecret":"S1",)"
              R"("SecurityToken":"T1","Expiration":"2030-01-01T00:00:00Z"}})");
    // An answer with another code than 200 may come without credentials. With 200, an empty
    // AccessKeyId, an unreadable Expiration or absent data is refused.
    EXPECT_TRUE(ParseAppEventsResponse(ToJson(AppEventsResponse{401, "bad signature", {}})).Ok());
    EXPECT_FALSE(ParseAppEventsResponse(ToJson(AppEventsResponse{200, "ok", {"", "", "S", "T", "2030-01-01T00:00:00Z"}})).Ok());
    EXPECT_FALSE(ParseAppEventsResponse(ToJson(AppEventsResponse{200, "ok", {"", "A", "S", "T", "tomorrow"}})).Ok());
    EXPECT_FALSE(ParseAppEventsResponse(R"({"code":200,"message":"ok"})").Ok());
}

TEST(AnalyticsWireTest, EventBatchesKeepEntryOrderAndRefuseBadEntries) {
    // The two entries list their members in different orders, and each order must survive writing
    // and parsing. eventData is a string that holds JSON, so its quotes are escaped on the wire.
    const EventBatch batch{{{{"appId", "a"}, {"eventType", "KILL_NUM"}, {"eventData", R"({"count":"12"})"}},
                            {{"eventType", "LOGIN"}, {"appId", "a"}}}};
    const std::string text = ToJson(batch);
    EXPECT_EQ(text, R"({"entries":[{"appId":"a","eventType":"KILL_NUM","eventData":"{\"count\":\"12\"}"},)"
                    R"({"eventType":"LOGIN","appId":"a"}]})");
    const Parsed<EventBatch> parsed = ParseEventBatch(text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.value->entries, batch.entries);

    std::string many = R"({"entries":[)";
    // Runs up to and including kMaxBatchEntries, so it makes one entry too many: 51 for the limit
    // of 50. The comma goes before each entry but the first.
    for (std::size_t i = 0; i <= kMaxBatchEntries; ++i) many += std::string(i ? "," : "") + R"({"eventType":"LOGIN"})";
    // In turn: no eventType, an empty one, a number as a value, an object as a value, an entry
    // that is no object, and entries that is no array.
    const char* bad[] = {
        R"({"entries":[{"appId":"a"}]})",
        R"({"entries":[{"eventType":""}]})",
        R"({"entries":[{"eventType":"LOGIN","count":5}]})",
        R"({"entries":[{"eventType":"LOGIN","eventData":{"adPos":"x"}}]})",
        R"({"entries":["LOGIN"]})",
        R"({"entries":{}})",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseEventBatch(text).Ok()) << text;
    // The closing brackets are added here, so the text is valid JSON and the count is the reason
    // for refusal.
    EXPECT_NE(ParseEventBatch(many + "]}").error.find("at most 50 elements"), std::string::npos);
}

}  // namespace
