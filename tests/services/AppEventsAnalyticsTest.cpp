// Analytics credentials and the remote sink: the signed token request, the fallback pair without
// a token server, renewal on the timer (at once for credentials about to expire, every 5 s after
// a failure), and the batches the log adapter posts. The token server and the event endpoint are
// in-process handlers behind the "embedded" address.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "core/archive/PlayerData.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Md5.h"
#include "screens/GameTestKit.h"
#include "services/analytics/AppEventsAnalytics.h"
#include "services/analytics/AppEventsAnalyticsUtils.h"
#include "services/web/WebHelper.h"
#include "support/LogCapture.h"

namespace {

using Clock = std::chrono::system_clock;
using Utils = AppEventsAnalyticsUtils;

// A text distinctive enough to search for: tests look through the whole captured log to see that
// it does not appear.
constexpr const char* kSecret = "s3cr3t-never-logged";

// Plays both servers for the analytics client. Requests to "embedded/..." addresses come to Handle
// while frames run, are recorded, and are answered from tokenAnswers or batchStatus. A test
// therefore sets those before the frames that send the request, then reads the recorded requests,
// the adapter's settings and the log.
class AppEventsAnalyticsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameConfig config;
        std::string error;
        // The pair used when there is no token server; it has to be in place before Init, which
        // then takes it at once.
        ASSERT_TRUE(config.ApplyJson({{"eventsAnalyticsAccessKeyId", "FALLBACKID0123456789ABCD"},
                                      {"eventsAnalyticsAccessKeySecret", "FALLBACKSECRET0123456789abcdef"}},
                                     "test", error))
            << error;
        GameConfig::SetIns(config);
        managers->AddComponent<WebHelper>();
        engine::HttpClient::Of(Runtime()).SetEmbeddedHandler([this](const engine::HttpRequest& request) { return Handle(request); });
    }

    // The token server: checks the signature, then answers by `tokenAnswers` (cycling on the last).
    engine::HttpResponse Handle(const engine::HttpRequest& request) {
        // The "embedded" part of the address is gone by now: "embedded/analytics/events" arrives
        // as "/analytics/events". Any other address is treated as a token request.
        if (request.url == "/analytics/events") {
            batches.push_back(request);
            const int code = batchStatus == 200 ? 200 : 401;
            return {batchStatus, Protocol::ToJson(Protocol::EventBatchResponse{code, "", code == 200 ? 1 : 0}), {}};
        }
        // Recorded before the answer is picked, so the size is the number of this request, counted
        // from 1.
        tokenRequests.push_back(request);
        const std::string appId(request.Header("appId").value_or(""));
        const std::string timestamp(request.Header("timestamp").value_or(""));
        const std::string nonce(request.Header("nonce").value_or(""));
        // Recomputed from the headers as sent. A wrong signature gets 401 whatever the script
        // says, so a test that receives a key has also proved the signing.
        const bool signedRight = request.Header("signature").value_or("") == engine::Md5Hex(appId + kSecret + timestamp + nonce);
        // Request 1 takes answer 0. With four answers, request 5 takes index min(4, 3) = 3, the
        // last one again.
        const Answer answer = tokenAnswers.at(std::min(tokenRequests.size() - 1, tokenAnswers.size() - 1));
        if (answer.httpStatus != 200) return {answer.httpStatus, "", {}};
        const int code = signedRight ? answer.code : 401;
        Protocol::AppEventsResponse response{code, "", {}};
        // The key id carries the request number, failed requests included, so a test can tell
        // which answer the adapter is using: the fourth request gives KEY4 even if two before it
        // failed.
        if (code == 200)
            response.data = {"", "KEY" + std::to_string(tokenRequests.size()), "SECRET", "TOKEN",
                             answer.expiration ? answer.expiration
                                               : Protocol::FormatExpiration(Clock::to_time_t(Clock::now()) + answer.validForSeconds)};
        return {200, Protocol::ToJson(response), {}};
    }

    // With an empty endpoint a test covers the credentials alone. The callback counts completed
    // initialisations, so a refused first request leaves inits at 0.
    void InitWithServer(std::string endpoint = "") {
        AppEventsAnalytics::Init("embedded/analytics/token", "app-1", kSecret, std::move(endpoint), "project", "store", [this] { ++inits; });
    }

    // Filled by position: Answer{200, 0, 503} is an HTTP 503, and its code is never sent. The
    // validity is counted from the moment of answering, before the client takes off its ten-second
    // margin.
    struct Answer {
        int code = 200;
        int validForSeconds = 3600;
        int httpStatus = 200;
        const char* expiration = nullptr;  // written instead of the real one when set
    };
    // Must hold at least one answer, or at() throws on the first token request.
    std::vector<Answer> tokenAnswers{Answer{}};
    std::vector<engine::HttpRequest> tokenRequests;
    std::vector<engine::HttpRequest> batches;
    int batchStatus = 200;
    int inits = 0;
};

TEST_F(AppEventsAnalyticsTest, TheTokenRequestIsSignedWithTheMd5OfIdSecretTimestampAndNonce) {
    const engine::HttpRequest request = Utils::MakeTokenRequest("http://t/token", "app-1", "sec", 1700000000123, 12345678);
    EXPECT_EQ(request.method, engine::HttpMethod::Get);
    EXPECT_EQ(request.Header("Content-Type").value_or(""), "application/json;charset=utf-8");
    EXPECT_EQ(request.Header("appId").value_or(""), "app-1");
    EXPECT_EQ(request.Header("timestamp").value_or(""), "1700000000123");
    EXPECT_EQ(request.Header("nonce").value_or(""), "12345678");
    // The four parts are joined without separators: "app-1", "sec", "1700000000123", "12345678".
    EXPECT_EQ(request.Header("signature").value_or(""), engine::Md5Hex("app-1sec170000000012312345678"));
    EXPECT_EQ(Utils::MD5String("app-1sec170000000012312345678").size(), 32u);

    // The UTC+8 clock's milliseconds since its 1970-01-01 08:00: the Unix time.
    const Clock::time_point at = Clock::from_time_t(1700000000) + std::chrono::milliseconds(123);
    // 1700000000 s times 1000, plus 123 ms. The eight hours of the zone cancel out because the
    // start is shifted by the same amount.
    EXPECT_EQ(Utils::GetChinaTicks(at), 1700000000123);

    LogCapture log;
    InitWithServer();
    Frames(2);
    ASSERT_EQ(tokenRequests.size(), 1u);
    // Eight digits, so it fits an int.
    const int nonce = std::stoi(std::string(tokenRequests[0].Header("nonce").value_or("0")));
    EXPECT_GE(nonce, 10000000);
    EXPECT_LT(nonce, 99999999);
    const long long sent = std::stoll(std::string(tokenRequests[0].Header("timestamp").value_or("0")));
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    // One minute leaves room for a slow run, yet a time sent in seconds or shifted by eight hours
    // (28,800,000 ms) would fail.
    EXPECT_LT(std::llabs(now - sent), 60'000) << "Unix milliseconds";
    EXPECT_EQ(inits, 1);
    ASSERT_NE(AppEventsAnalytics::Adapter(), nullptr);
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Settings().accessKeyId, "KEY1");
    EXPECT_TRUE(log.HasInfo("数据打点初始化成功")) << log.All();
    EXPECT_EQ(log.All().find(kSecret), std::string::npos);
}

TEST_F(AppEventsAnalyticsTest, TheValidityIsTheWholeSecondsToTheExpirationLessTen) {
    const Clock::time_point now = Clock::from_time_t(1798264800);
    EXPECT_EQ(Utils::ValiditySeconds(now + std::chrono::seconds(3600), now), 3590);
    // 10.999 s counts as 10 whole seconds, less 10 is 0. The next two would be -5 and -60 and are
    // held at 0, so a validity is never negative.
    EXPECT_EQ(Utils::ValiditySeconds(now + std::chrono::milliseconds(10999), now), 0);
    EXPECT_EQ(Utils::ValiditySeconds(now + std::chrono::seconds(5), now), 0);
    EXPECT_EQ(Utils::ValiditySeconds(now - std::chrono::seconds(50), now), 0);
}

TEST_F(AppEventsAnalyticsTest, WithoutATokenServerTheFallbackPairServesOnceRenewedAfterTenMinutesThenNoMore) {
    LogCapture log;
    AppEventsAnalytics::Init("", "app-1", kSecret, "", "project", "store", [this] { ++inits; });
    // No frame has run: without a server address, Init calls back before it returns.
    EXPECT_EQ(inits, 1) << "at once";
    ASSERT_NE(AppEventsAnalytics::Adapter(), nullptr);
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Settings().accessKeyId, "FALLBACKID0123456789ABCD");
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Settings().securityToken, "");
    // 599 s and then 601 s lie on either side of the ten minutes. The 700 s after that reach 1301
    // s, past the 1200 s where a second renewal would fall.
    Seconds(599);
    EXPECT_FALSE(log.HasInfo("数据打点更新Token成功"));
    Seconds(2);
    EXPECT_EQ(log.CountContaining("数据打点更新Token成功"), 1);
    Seconds(700);
    EXPECT_EQ(log.CountContaining("数据打点更新Token成功"), 1) << "an empty security token ends the renewals";
    EXPECT_TRUE(tokenRequests.empty());
}

TEST_F(AppEventsAnalyticsTest, CredentialsFiveSecondsFromExpiringAreRenewedOnTheNextTimerPass) {
    // Five seconds is less than the ten-second margin, so the validity is 0 and the renewal timer
    // is due at once.
    tokenAnswers = {Answer{200, 5}, Answer{200, 3600}};
    InitWithServer();
    Frames();  // answered in this frame's update; the zero-second timer ends in its timer pass
    ASSERT_EQ(tokenRequests.size(), 1u);
    ASSERT_EQ(inits, 1);
    Frames();  // the renewal's request reaches the server
    EXPECT_EQ(tokenRequests.size(), 2u);
    Frames(2);
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Settings().accessKeyId, "KEY2");
    // The second answer is valid for 3600 - 10 = 3590 s, so a minute brings no third request.
    Seconds(60);
    EXPECT_EQ(tokenRequests.size(), 2u) << "the next renewal waits for the new validity";
}

TEST_F(AppEventsAnalyticsTest, AFailedRenewalRetriesEveryFiveSeconds) {
    // First answer valid for about a second after the 10 s margin (the expiration is written in
    // whole seconds), then a refusal, an HTTP failure, then success.
    tokenAnswers = {Answer{200, 12}, Answer{401, 0}, Answer{200, 0, 503}, Answer{200, 3600}};
    LogCapture log;
    InitWithServer();
    Frames(3);
    ASSERT_EQ(inits, 1);
    // Of the 12 s, usually 11 whole seconds remain once the fraction is cut off, and 1 after the
    // margin, so the renewal falls within these 1.2 s.
    Seconds(1.2f);
    ASSERT_EQ(tokenRequests.size(), 2u);
    EXPECT_TRUE(log.HasError("数据打点请求Token失败,web错误code: 401")) << log.All();
    EXPECT_TRUE(log.HasError("数据打点更新Token失败,5秒后重试"));
    // 4.5 s and then 0.6 s more make 5.1 s, so the retry has to fall between the two checks.
    Seconds(4.5f);
    EXPECT_EQ(tokenRequests.size(), 2u) << "not before five seconds";
    Seconds(0.6f);
    ASSERT_EQ(tokenRequests.size(), 3u);
    EXPECT_TRUE(log.HasError("Post数据失败uri:embedded/analytics/token")) << "a failed request counts as a failed renewal";
    Seconds(5.2f);
    ASSERT_EQ(tokenRequests.size(), 4u);
    // One for the refusal and one for the HTTP failure; the successful fourth request adds none.
    EXPECT_EQ(log.CountContaining("数据打点更新Token失败,5秒后重试"), 2);
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Settings().accessKeyId, "KEY4");
    EXPECT_EQ(log.All().find(kSecret), std::string::npos);
}

TEST_F(AppEventsAnalyticsTest, ARefusedFirstRequestLeavesAnalyticsOff) {
    // The single answer repeats, so a retry would be refused as well, but it would still be
    // counted.
    tokenAnswers = {Answer{401, 0}};
    LogCapture log;
    InitWithServer();
    Frames(3);
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(AppEventsAnalytics::Adapter(), nullptr);
    EXPECT_TRUE(log.HasError("数据打点初始化失败"));
    // Room for several five-second retries: those belong to renewals, and a failed first request
    // is not repeated.
    Seconds(30);
    EXPECT_EQ(tokenRequests.size(), 1u);
    // Logging stays callable without an adapter; the event is not sent and an info line says why.
    AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum::LOGIN).Build();
    EXPECT_TRUE(log.HasInfo("没有初始化阿里云日志适配器"));
}

TEST_F(AppEventsAnalyticsTest, ATokenAnswerThatBreaksTheRecordIsAFailedRequest) {
    // HTTP status, code and signature are all in order; the expiration text alone cannot be read.
    // The logged error names the field, and no adapter is made from the rest of the answer.
    tokenAnswers = {Answer{200, 0, 200, "tomorrow"}};
    LogCapture log;
    InitWithServer();
    Frames(3);
    EXPECT_TRUE(log.HasError("Post数据失败uri:embedded/analytics/token\nAppEventsResponse.data.Expiration")) << log.All();
    EXPECT_TRUE(log.HasError("数据打点初始化失败"));
    EXPECT_EQ(AppEventsAnalytics::Adapter(), nullptr);
}

TEST_F(AppEventsAnalyticsTest, AnEntryTheServerWouldRefuseIsDroppedAndEveryBatchFitsTheBodyLimit) {
    InitWithServer("embedded/analytics/events");
    Frames(3);
    ASSERT_NE(AppEventsAnalytics::Adapter(), nullptr);
    LogCapture log;
    // The fields are stored as JSON text in one value, so a note of exactly the limit plus the 11
    // bytes of {"note":""} is too long. The entry is dropped when it is built and never enters the
    // queue.
    AppEventsAnalytics::GetLogEvent("LOGIN").Add("note", std::string(Protocol::kMaxEntryValueBytes, 'x')).Build();
    EXPECT_TRUE(log.HasWarning("数据打点记录不合规,已丢弃")) << log.All();
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Queued(), 0u);

    // 40 notes of 600 bytes are 24,000 bytes before the other fields, enough to need several
    // batches.
    constexpr int kEvents = 40;
    for (int i = 0; i < kEvents; ++i) AppEventsAnalytics::GetLogEvent("LOGIN").Add("note", std::string(600, 'a' + i % 26)).Build();
    Frames(10);
    ASSERT_GT(batches.size(), 2u);
    size_t entries = 0;
    for (const engine::HttpRequest& batch : batches) {
        EXPECT_LE(batch.body.size(), Protocol::kMaxRequestBytes);
        // Each body is read back with the protocol's own parser, so a batch has to be well formed
        // as well as small enough.
        const auto parsed = Protocol::ParseEventBatch(batch.body);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        entries += parsed.value->entries.size();
    }
    // The sum over the batches shows that splitting the queue lost no entry.
    EXPECT_EQ(entries, size_t{kEvents});
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Queued(), 0u);
}

TEST_F(AppEventsAnalyticsTest, TheAdapterPostsEntriesInBatchesWithTheCredentialsAndRetriesAFailedBatch) {
    InitWithServer("embedded/analytics/events");
    Frames(3);
    ASSERT_NE(AppEventsAnalytics::Adapter(), nullptr);
    // Set before the events are logged, since the first entry is expected to carry this user.
    PlayerData::Ins().SetUserId("player-7");

    AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum::KILL_NUM).Add("count", "12").Build();
    AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum::PAGE_DISPLAY).Add("adPos", "setting").Build();
    AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum::CELL_CLICK).Add("adPos", "setting_UpSpeed").Build();
    Frames(3);
    ASSERT_EQ(batches.size(), 2u) << "the first at once, the two logged meanwhile together";
    EXPECT_EQ(batches[0].Header("accessKeyId").value_or(""), "KEY1");
    EXPECT_EQ(batches[0].Header("securityToken").value_or(""), "TOKEN");
    // ordered_json keeps the keys in the order they were written; plain json would sort them, and
    // the key check below would lose its meaning.
    const nlohmann::ordered_json first = nlohmann::ordered_json::parse(batches[0].body);
    ASSERT_EQ(first["entries"].size(), 1u);
    const nlohmann::ordered_json& entry = first["entries"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : entry.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"appId", "appVersion", "deviceId", "userId", "channel", "eventType", "eventData"}));
    EXPECT_EQ(entry["appId"], "app-1");
    EXPECT_EQ(entry["userId"], "player-7");
    EXPECT_EQ(entry["eventType"], "KILL_NUM");
    // The event's own fields travel as a string holding JSON, not as a nested object.
    EXPECT_EQ(entry["eventData"], "{\"count\":\"12\"}");
    EXPECT_EQ(nlohmann::json::parse(batches[1].body)["entries"].size(), 2u);

    // The refused batch is recorded too, so the count rises to 3 while its entry stays queued.
    batchStatus = 401;
    AppEventsAnalytics::GetLogEvent("LOGIN").Build();
    Frames(3);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Queued(), 1u) << "kept for the retry";
    batchStatus = 200;
    // 4.5 s and then 1 s more: the retry comes about five seconds after the refusal, not sooner,
    // and empties the queue.
    Seconds(4.5f);
    EXPECT_EQ(batches.size(), 3u);
    Seconds(1);
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(AppEventsAnalytics::Adapter()->Queued(), 0u);
}

}  // namespace
