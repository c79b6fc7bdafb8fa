// The HTTP service on loopback with a real server on a free port: limits, the rate limit, the
// token endpoint's signature, time window and replay memory, and event ingest.

#include <httplib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "protocol/AnalyticsWire.h"
#include "protocol/LeaderboardWire.h"
#include "server/Digest.h"
#include "server/LeaderboardServer.h"
#include "server/ranking/SqliteRankingStore.h"
#include "support/TempDirectory.h"

using namespace Protocol;

namespace {

constexpr const char* kAppId = "rune-app";
// Shared by the token service and the Signed helper, so signatures match unless a test passes
// another secret.
constexpr const char* kSecret = "test-secret-not-for-production";

// Runs a real server on its own thread and talks to it through an HTTP client in the test's
// thread. A test calls Start itself, because the rate limit and the analytics part differ between
// tests.
class HttpServerTest : public ::testing::Test {
protected:
    // Starts the service; `ratePerSecond` 0 turns the rate limit off.
    void Start(double ratePerSecond = 0, bool analytics = true) {
        std::string error;
        store = Ranking::SqliteRankingStore::Open(folder.Path() / "ranking.sqlite", &error);
        ASSERT_NE(store, nullptr) << error;
        // Without analytics both pointers stay null, and the server is built with null for the
        // token service and the event log.
        if (analytics) {
            tokens = std::make_unique<Server::TokenService>(kAppId, kSecret, 3600);
            events = Server::EventLog::Open(folder.Path() / "events.jsonl", &error);
            ASSERT_NE(events, nullptr) << error;
        }
        // The server gets a reference and raw pointers; the fixture keeps ownership, so these
        // objects have to outlive the server.
        server = std::make_unique<Server::LeaderboardServer>(*store, tokens.get(), events.get(),
                                                             Server::LeaderboardServer::Settings{ratePerSecond, 4});
        // Port 0 lets the system pick a free port. Binding comes before the thread starts, so the
        // number is known when the client is built.
        port = server->Bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server->Run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        // Both timeouts are in seconds; they make a server that does not answer fail the test
        // instead of hanging it.
        client->set_connection_timeout(2);
        client->set_read_timeout(5);
    }
    // Stop comes before join so that Run can return. Both checks matter because an assertion in
    // Start may leave early, with no server or no thread; a thread still joinable at destruction
    // would end the whole process.
    void TearDown() override {
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
    }

    // The path is copied into a string because a string_view need not end in a null character. The
    // result is empty when no response arrived, so callers assert it before they dereference it.
    httplib::Result Post(std::string_view path, const std::string& body) {
        return client->Post(std::string(path).c_str(), body, kJsonContentType.data());
    }
    // The secret goes into the digest only and is not sent as a header. Passing a different one
    // yields a well-formed request whose signature the server cannot reproduce.
    httplib::Headers Signed(const std::string& timestamp, const std::string& nonce, const std::string& secret = kSecret) {
        return {{"appId", kAppId},
                {"timestamp", timestamp},
                {"nonce", nonce},
                {"signature", Server::Md5Hex(SignatureInput(kAppId, secret, timestamp, nonce))}};
    }
    httplib::Result Token(const httplib::Headers& headers) { return client->Get(kTokenPath.data(), headers); }
    // Milliseconds as decimal text, shifted by whole seconds: Now(-301) lies 301,000 ms in the
    // past.
    static std::string Now(std::int64_t offsetSeconds = 0) {
        return std::to_string(Server::TokenService::NowMs() + offsetSeconds * 1000);
    }

    // Members are destroyed from the bottom up, so the directory object outlives the store and the
    // event log opened inside it, and the server goes before what it points to.
    TempDirectory folder{"http"};
    std::unique_ptr<Ranking::SqliteRankingStore> store;
    std::unique_ptr<Server::TokenService> tokens;
    std::unique_ptr<Server::EventLog> events;
    std::unique_ptr<Server::LeaderboardServer> server;
    std::thread serving;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(HttpServerTest, TheTwoLeaderboardRequestsWorkOverHttp) {
    Start();
    httplib::Result submitted = Post(kBeatGamesPath, ToJson(RequestRankData{"dev-a", "阿文", 7}));
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->status, 200);
    EXPECT_EQ(submitted->get_header_value("Content-Type"), kJsonContentType);
    EXPECT_EQ(ParseSubmitRankResponse(submitted->body).value->errno_, "0");
    httplib::Result ranking = Post(kQueryRankPath, ToJson(QueryRankRequest{"dev-a"}));
    ASSERT_TRUE(ranking);
    const Parsed<ResponseRankListData> answer = ParseResponseRankListData(ranking->body);
    ASSERT_TRUE(answer.Ok()) << answer.error;
    // The store starts empty, so the single submitted player ranks first.
    EXPECT_EQ(answer.value->ownRankId, 1);
    EXPECT_EQ(answer.value->bgRankList, (std::vector<RankData>{{1, "dev-a", "阿文", 7}}));
}

TEST_F(HttpServerTest, BodiesOver8KiBAreRefusedWith413) {
    Start();
    // The JSON object is 20 characters long, so the padding brings the body to exactly the limit.
    // Trailing spaces are valid JSON, so the refused body below differs from this one by size
    // alone.
    const std::string fits = R"({"deviceId":"dev-a"})" + std::string(kMaxRequestBytes - 20, ' ');
    ASSERT_EQ(fits.size(), kMaxRequestBytes);
    httplib::Result ok = Post(kQueryRankPath, fits);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    httplib::Result tooBig = Post(kQueryRankPath, fits + " ");
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->status, 413);
    // Five nested arrays inside the object: well-formed and far below the size limit, yet answered
    // with 400 and not 413.
    httplib::Result deep = Post(kQueryRankPath, R"({"deviceId":"a","x":[[[[[]]]]]})");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->status, 400);
}

TEST_F(HttpServerTest, AnAddressOverItsBudgetGets429WithRetryAfter) {
    Start(5);  // 5 a second, bursts of 10
    int accepted = 0;
    // At 5 a second a token returns every 200 ms, so the count of 10 and the refusal after the
    // loop rely on these requests finishing within that time.
    for (int i = 0; i < 11; ++i) {
        httplib::Result result = Post(kQueryRankPath, ToJson(QueryRankRequest{"dev-a"}));
        ASSERT_TRUE(result);
        if (result->status == 200) ++accepted;
    }
    EXPECT_EQ(accepted, 10);
    httplib::Result refused = Post(kQueryRankPath, ToJson(QueryRankRequest{"dev-a"}));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    // The next token is due within 200 ms, but the header counts whole seconds, so 1 is the
    // smallest wait it can express.
    EXPECT_EQ(refused->get_header_value("Retry-After"), "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // refills two requests
    httplib::Result again = Post(kQueryRankPath, ToJson(QueryRankRequest{"dev-a"}));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
}

TEST_F(HttpServerTest, ASignedTokenRequestGetsCredentialsOnceOnly) {
    Start();
    // Kept in a variable so that the replay below repeats the timestamp, nonce and signature
    // exactly.
    const httplib::Headers headers = Signed(Now(), "12345678");
    httplib::Result first = Token(headers);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    const Parsed<AppEventsResponse> answer = ParseAppEventsResponse(first->body);
    ASSERT_TRUE(answer.Ok()) << answer.error;
    EXPECT_EQ(answer.value->code, 200);
    EXPECT_EQ(answer.value->data.AccessKeyId.size(), 24u);
    EXPECT_EQ(answer.value->data.AccessKeySecret.size(), 30u);
    // Both sides are in Unix seconds. The service was created with a lifetime of 3600 s; the lower
    // bound leaves ten seconds for the request itself.
    const std::int64_t lifetime = *ParseExpiration(answer.value->data.Expiration) - Server::TokenService::NowMs() / 1000;
    EXPECT_GE(lifetime, 3590);
    EXPECT_LE(lifetime, 3600);
    EXPECT_EQ(first->body.find(kSecret), std::string::npos);

    httplib::Result replay = Token(headers);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->status, 401);
    EXPECT_EQ(ParseAppEventsResponse(replay->body).value->message, "request already used");
    // The same nonce at another moment is a different, properly signed request.
    httplib::Result sameNonce = Token(Signed(Now(-1), "12345678"));
    ASSERT_TRUE(sameNonce);
    EXPECT_EQ(sameNonce->status, 200);
}

TEST_F(HttpServerTest, TokenRequestsOutsideTheWindowOrBadlySignedAreRefused) {
    Start();
    // The expected status is checked twice, as the HTTP status and as the code inside the JSON
    // body.
    struct Case {
        const char* what;
        httplib::Headers headers;
        int status;
    };
    // The app id is replaced after signing, so the signature still belongs to the original id.
    // Headers is a multimap without operator[], hence the find.
    httplib::Headers wrongApp = Signed(Now(), "20000000");
    wrongApp.find("appId")->second = "other-app";
    httplib::Headers noSignature = Signed(Now(), "20000001");
    noSignature.erase("signature");
    // The time cases lie one second either side of 300 s, which leaves a little room for the
    // request to travel. Each case has its own nonce, so none is refused as a replay of another.
    // Missing or malformed fields give 400; complete requests that fail a check give 401.
    const Case cases[] = {
        {"301 s old", Signed(Now(-301), "30000000"), 401},
        {"301 s ahead", Signed(Now(301), "30000001"), 401},
        {"wrong secret", Signed(Now(), "30000002", "guess"), 401},
        {"wrong app id", wrongApp, 401},
        {"no signature", noSignature, 400},
        {"nonce too short", Signed(Now(), "1234567"), 400},
        {"299 s old", Signed(Now(-299), "30000003"), 200},
        {"299 s ahead", Signed(Now(299), "30000004"), 200},
    };
    for (const Case& c : cases) {
        httplib::Result result = Token(c.headers);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
        const Parsed<AppEventsResponse> answer = ParseAppEventsResponse(result->body);
        ASSERT_TRUE(answer.Ok()) << c.what << ": " << answer.error;
        EXPECT_EQ(answer.value->code, c.status) << c.what;
        // A refusal still parses as a full response, but it must not carry an access key.
        if (c.status != 200) {
            EXPECT_EQ(answer.value->data.AccessKeyId, "") << c.what;
        }
    }
}

TEST_F(HttpServerTest, EventBatchesNeedCredentialsAndAreAppendedAsLines) {
    Start();
    httplib::Result token = Token(Signed(Now(), "40000000"));
    ASSERT_TRUE(token);
    const AppEventsResponse credentials = *ParseAppEventsResponse(token->body).value;
    const EventBatch batch{{{{"appId", kAppId}, {"eventType", "LOGIN"}, {"eventData", "{}"}},
                            {{"appId", kAppId}, {"eventType", "KILL_NUM"}, {"eventData", R"({"count":"3"})"}}}};
    const httplib::Headers good = {{"accessKeyId", credentials.data.AccessKeyId},
                                   {"securityToken", credentials.data.SecurityToken}};
    httplib::Result posted = client->Post(kEventsPath.data(), good, ToJson(batch), kJsonContentType.data());
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200) << posted->body;
    EXPECT_EQ(ParseEventBatchResponse(posted->body).value->accepted, 2);

    // Changes only the last character and keeps the length: a final 0 becomes 1, anything else
    // becomes 0, so the token is sure to differ.
    std::string forged = credentials.data.SecurityToken;
    forged.back() = forged.back() == '0' ? '1' : '0';
    // No credentials, an altered token, and a genuine token paired with another key id of the
    // right length. The last one shows that a token is valid only with the key it was issued for.
    const httplib::Headers bad[] = {
        {},
        {{"accessKeyId", credentials.data.AccessKeyId}, {"securityToken", forged}},
        {{"accessKeyId", std::string(24, 'A')}, {"securityToken", credentials.data.SecurityToken}},
    };
    for (const httplib::Headers& headers : bad) {
        httplib::Result refused = client->Post(kEventsPath.data(), headers, ToJson(batch), kJsonContentType.data());
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
    }
    // The credentials are good here, so the 400 comes from the body, where eventType is a number
    // instead of a string.
    httplib::Result malformed = client->Post(kEventsPath.data(), good, R"({"entries":[{"eventType":5}]})",
                                             kJsonContentType.data());
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);

    // Read after the refused and malformed posts, so exactly two lines also proves that those
    // wrote nothing. The server is still running, so accepted events must have reached the file by
    // the time the response arrives.
    std::ifstream log(folder.Path() / "events.jsonl");
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["eventType"], "KILL_NUM");
    // The event data stays a string holding JSON and is not unpacked into an object. The
    // receivedAt field was not in the batch; it is added on the server's side.
    EXPECT_EQ(lines[1]["eventData"], R"({"count":"3"})");
    EXPECT_TRUE(lines[1]["receivedAt"].is_number_integer());
}

TEST_F(HttpServerTest, WithoutASecretTheAnalyticsEndpointsAnswer503) {
    // The token request is properly signed and the event post has no credentials, yet both get
    // 503: the missing configuration is reported ahead of any credential check.
    Start(0, false);
    httplib::Result token = Token(Signed(Now(), "50000000"));
    ASSERT_TRUE(token);
    EXPECT_EQ(token->status, 503);
    httplib::Result posted = Post(kEventsPath, R"({"entries":[]})");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 503);
}

// Time is passed in as a parameter, so expiry and the replay window are tested without waiting.
TEST(TokenServiceTest, CredentialsExpireAndTheReplayMemoryForgetsOnlyWhatTheWindowRefuses) {
    Server::TokenService tokens(kAppId, kSecret, 600);
    const std::int64_t t0 = 1'800'000'000'000;
    const std::string ts = std::to_string(t0);
    const std::string sig = Server::Md5Hex(SignatureInput(kAppId, kSecret, ts, "12345678"));
    const Server::TokenAnswer issued = tokens.Issue(kAppId, ts, "12345678", sig, t0);
    ASSERT_EQ(issued.status, 200);
    const InternalData& data = issued.response.data;
    // Issue takes milliseconds while the expiration is formatted from seconds: 1,800,000,000 + 600
    // gives 1,800,000,600.
    EXPECT_EQ(data.Expiration, FormatExpiration(t0 / 1000 + 600));
    // The end of the lifetime is exclusive: valid at 599 s, refused at exactly 600 s.
    EXPECT_TRUE(tokens.Verify(data.AccessKeyId, data.SecurityToken, t0 + 599'000));
    EXPECT_FALSE(tokens.Verify(data.AccessKeyId, data.SecurityToken, t0 + 600'000));
    // A server with another secret does not accept them.
    EXPECT_FALSE(Server::TokenService(kAppId, "other", 600).Verify(data.AccessKeyId, data.SecurityToken, t0));

    // At 299 s the timestamp still passes the window, so only the replay memory can refuse the
    // repeat. At 301 s the window refuses it whatever is remembered, so an entry may be forgotten
    // by then.
    EXPECT_EQ(tokens.Issue(kAppId, ts, "12345678", sig, t0 + 299'000).status, 401);  // still remembered
    EXPECT_EQ(tokens.Issue(kAppId, ts, "12345678", sig, t0 + 301'000).status, 401);  // now too old
}

TEST(DigestTest, KnownVectorsAndConstantTimeEquality) {
    EXPECT_EQ(Server::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Server::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Server::HmacSha256Hex("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    EXPECT_TRUE(Server::ConstantTimeEqual("abc", "abc"));
    EXPECT_FALSE(Server::ConstantTimeEqual("abc", "abd"));
    // Unequal lengths compare as different, even when one text is a prefix of the other.
    EXPECT_FALSE(Server::ConstantTimeEqual("abc", "abcd"));
    const std::string key = Server::RandomAlphanumeric(30);
    EXPECT_EQ(key.size(), 30u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    // With 62 symbols and 30 places, two random keys practically never coincide, so equality would
    // mean a repeating generator.
    EXPECT_NE(key, Server::RandomAlphanumeric(30));
}

// The bucket holds 4 and refills 2 a second. Four calls at the same instant empty it; 500 ms later
// 2 × 0.5 = 1 token is back, enough for one call but not for a second. Another address has its own
// full bucket.
TEST(RateLimiterTest, BucketsRefillPerAddress) {
    Server::RateLimiter limiter(2, 4);
    const auto t0 = Server::RateLimiter::Clock::now();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.Allow("10.0.0.1", t0));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0));
    EXPECT_TRUE(limiter.Allow("10.0.0.2", t0));
    EXPECT_TRUE(limiter.Allow("10.0.0.1", t0 + std::chrono::milliseconds(500)));
    EXPECT_FALSE(limiter.Allow("10.0.0.1", t0 + std::chrono::milliseconds(500)));
    // A rate of 0 switches limiting off, so the call passes although the bucket size is 0 too.
    EXPECT_TRUE(Server::RateLimiter(0, 0).Allow("10.0.0.1", t0));
}

}  // namespace
