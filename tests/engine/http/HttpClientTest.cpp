// HttpClient: routing, results, time-outs and cancelling, with the held transport double and the
// in-process route; the curl transport against a real server on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Md5.h"
#include "support/HeldHttpTransport.h"
#include "support/LoopbackHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;

// The client belongs to the runtime and owns its transport, so the test keeps a share of the
// transport's record instead. Through it a test sees what was sent and decides when and how each
// request is answered; no socket is opened.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        held = std::make_shared<httptest::HeldHttpTransport::Record>();
        Client().SetNetworkTransport(std::make_unique<httptest::HeldHttpTransport>(held));
    }

    HttpClient& Client() { return HttpClient::Of(runtime); }

    // Sends and keeps the result in `result` once the callback ran.
    int Send(HttpRequest request) {
        return Client().Send(std::move(request), [this](const HttpResult& r) {
            result = r;
            ++calls;
        });
    }

    // Frames with real time passing, for the network transport; true once a result arrived.
    bool RunUntilResult(int maxMilliseconds) {
        // The limit uses the steady clock, so a change of the system time cannot shorten or
        // stretch it. It is only an upper bound, as the loop ends with the first result.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMilliseconds);
        while (!result && std::chrono::steady_clock::now() < end) {
            // Results are delivered by frames, so sleeping alone would never bring one in.
            runtime.Step(0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return result.has_value();
    }

    engine::Runtime runtime;
    std::shared_ptr<httptest::HeldHttpTransport::Record> held;
    std::optional<HttpResult> result;
    int calls = 0;
};

HttpRequest Post(std::string url, std::string body) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.headers.push_back({"Content-Type", "application/json;charset=utf-8"});
    request.body = std::move(body);
    return request;
}

TEST_F(HttpClientTest, ARequestReachesTheTransportAsSentAndItsAnswerArrivesInAFramePass) {
    Send(Post("http://127.0.0.1:9/tarn/queryRank", R"({"deviceId":"d1"})"));
    ASSERT_EQ(held->sent.size(), 1u);
    const HttpRequest& sent = held->sent[0].request;
    EXPECT_EQ(sent.method, HttpMethod::Post);
    EXPECT_EQ(sent.url, "http://127.0.0.1:9/tarn/queryRank");
    // Header was stored as "Content-Type" and is found in lower case: the look-up ignores case, as
    // HTTP requires.
    EXPECT_EQ(sent.Header("content-type").value_or(""), "application/json;charset=utf-8");
    EXPECT_EQ(sent.body, R"({"deviceId":"d1"})");
    // The request set no time-out, so the client fills in its default before the transport sees
    // it.
    EXPECT_FLOAT_EQ(held->sent[0].timeoutSeconds, HttpClient::kDefaultTimeoutSeconds);
    // A request counts as in flight until its result has been delivered by a frame, not just until
    // the transport has answered.
    EXPECT_EQ(Client().InFlight(), 1);

    held->Answer(0, 200, "{}");
    EXPECT_EQ(calls, 0) << "answers are delivered by the frame pass, never inside a call";
    runtime.StepHeadless();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "{}");
    EXPECT_EQ(Client().InFlight(), 0);
}

TEST_F(HttpClientTest, StatusesOutsideTwoHundredAndTransportFailuresAreErrors) {
    // Rows with `delivered` false stand for a transport that got no HTTP answer; its own error
    // text must then reach the callback unchanged.
    struct Case {
        int status;
        bool delivered;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {204, true, true, ""},
        {404, true, false, "HTTP status 404"},
        {500, true, false, "HTTP status 500"},
        {301, true, false, "HTTP status 301"},
        {0, false, false, "Connection refused"},
    };
    for (const Case& c : cases) {
        result.reset();
        Send(Post("http://127.0.0.1:9/x", ""));
        // The record keeps the requests of earlier rounds, so the current one is always the last.
        if (c.delivered) held->Answer(held->sent.size() - 1, c.status, "body");
        else held->Fail(held->sent.size() - 1, c.error);
        runtime.StepHeadless();
        ASSERT_TRUE(result) << c.status;
        EXPECT_EQ(result->ok, c.ok) << c.status;
        EXPECT_EQ(result->error, c.error) << c.status;
        if (c.delivered) {
            EXPECT_EQ(result->status, c.status);
        }
    }
}

TEST_F(HttpClientTest, ARequestWithoutAnAnswerFailsWhenItsTimeOutHasPassedAndIsAborted) {
    Send(Post("http://127.0.0.1:9/stall", ""));
    // The 10 s default is 600 frames of 1/60 s. This stops at 598, and the 3 frames after it reach
    // 601, so rounding in the summed steps cannot tip either check.
    runtime.StepHeadless(static_cast<int>(HttpClient::kDefaultTimeoutSeconds * 60) - 2);
    EXPECT_FALSE(result);
    runtime.StepHeadless(3);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "no answer within 10 s");
    // A timed-out request must also be closed in the transport, or it would go on holding its
    // connection.
    EXPECT_EQ(held->OpenCount(), 0) << "the transport was told to drop it";
    // A late answer is ignored.
    held->Answer(0, 200, "late");
    runtime.StepHeadless();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, TheTimeOutIsSetPerRequestOrAsTheDefault) {
    HttpRequest quick = Post("http://127.0.0.1:9/a", "");
    quick.timeoutSeconds = 0.5f;
    Send(quick);
    // Half a second is 30 frames; two more allow for rounding. The 2 s default further down is 120
    // frames, run as 121.
    runtime.StepHeadless(32);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "no answer within 0.5 s");

    Client().SetDefaultTimeout(-1);
    // A negative default is ignored and the previous value stays in force.
    EXPECT_FLOAT_EQ(Client().DefaultTimeout(), HttpClient::kDefaultTimeoutSeconds) << "refused";
    Client().SetDefaultTimeout(2);
    result.reset();
    Send(Post("http://127.0.0.1:9/b", ""));
    EXPECT_FLOAT_EQ(held->sent.back().timeoutSeconds, 2);
    runtime.StepHeadless(121);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "no answer within 2 s");
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBackAndACallbackMaySendAgain) {
    const int first = Send(Post("http://127.0.0.1:9/a", ""));
    Client().Cancel(first);
    EXPECT_EQ(held->OpenCount(), 0);
    held->Answer(0, 200, "x");
    // 700 frames is longer than the 600 of the default time-out, so this shows that neither the
    // late answer nor the time-out reports a cancelled request.
    runtime.StepHeadless(700);
    EXPECT_EQ(calls, 0);

    std::string second;
    // The callback sends another request while the client is still delivering results, so delivery
    // must cope with its list of requests growing underneath it.
    Client().Send(Post("http://127.0.0.1:9/b", ""), [&](const HttpResult&) {
        Client().Send(Post("http://127.0.0.1:9/c", ""), [&](const HttpResult& r) { second = r.body; });
    });
    // Indices follow the order of sending and include the cancelled request at 0, so these two are
    // 1 and 2.
    held->Answer(1, 200, "b");
    runtime.StepHeadless();
    ASSERT_EQ(held->sent.size(), 3u);
    held->Answer(2, 200, "c");
    runtime.StepHeadless();
    EXPECT_EQ(second, "c");
}

TEST_F(HttpClientTest, TheEmbeddedRouteAnswersFromTheHandlerOnALaterFrame) {
    std::string seenUrl;
    std::string seenBody;
    Client().SetEmbeddedHandler([&](const HttpRequest& request) {
        seenUrl = request.url;
        seenBody = request.body;
        return HttpResponse{200, R"({"errno":0})", {}};
    });
    runtime.StepHeadless();
    Send(Post("embedded/tarn/queryRank", "q"));
    EXPECT_TRUE(held->sent.empty()) << "not the network";
    // Calling the handler inside Send would let it run in the middle of the caller's code; it
    // waits for a frame, as a network answer would.
    EXPECT_TRUE(seenUrl.empty()) << "not inside Send";
    runtime.StepHeadless();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->body, R"({"errno":0})");
    // The handler sees the path without the leading "embedded"; a bare "embedded" becomes "/", as
    // checked at the end.
    EXPECT_EQ(seenUrl, "/tarn/queryRank");
    EXPECT_EQ(seenBody, "q");

    // Sent from inside a frame (a component's update), it is still answered one frame later.
    result.reset();
    runtime.AddSystem(engine::FramePhase::Input, [&] {
        // Input is the first phase of the frame, so the rest of frame 10 still lies ahead when
        // this is sent. The result must nevertheless be missing after frame 10 and present after
        // frame 11.
        if (runtime.Clock().frameCount == 10) Send(Post("embedded", ""));
    });
    while (runtime.Clock().frameCount < 10) runtime.StepHeadless();
    EXPECT_FALSE(result);
    runtime.StepHeadless();
    ASSERT_TRUE(result);
    EXPECT_EQ(seenUrl, "/");
}

TEST_F(HttpClientTest, TheEmbeddedRouteFailsLikeTheNetworkWithoutAHandlerOrWhenTheHandlerThrows) {
    // The prefix has to be a whole path segment; sharing its first letters with another word is
    // not enough.
    EXPECT_FALSE(engine::EmbeddedHttpTransport::IsEmbeddedUrl("embeddedx/a"));
    Send(Post("embedded/tarn/queryRank", ""));
    runtime.StepHeadless(2);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("no in-process handler"), std::string::npos);

    // The return type is written out because a lambda that only throws would otherwise be deduced
    // to return void.
    Client().SetEmbeddedHandler([](const HttpRequest&) -> HttpResponse { throw std::runtime_error("store locked"); });
    result.reset();
    Send(Post("embedded/tarn/queryRank", ""));
    runtime.StepHeadless(2);
    ASSERT_TRUE(result);
    // The exception is turned into an ordinary failed result that carries its text, and does not
    // escape into the frame loop.
    EXPECT_EQ(result->error, "in-process handler failed: store locked");

    Client().SetEmbeddedHandler([](const HttpRequest&) { return HttpResponse{413, "too big", {}}; });
    result.reset();
    Send(Post("embedded/tarn/beatGames", ""));
    runtime.StepHeadless(2);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, "HTTP status 413");
    // An error status still delivers the body, so the caller can read the server's explanation.
    EXPECT_EQ(result->body, "too big");
}

TEST_F(HttpClientTest, RequestsStillRunningWhenTheTransportIsReplacedFail) {
    Send(Post("http://127.0.0.1:9/a", ""));
    Client().SetNetworkTransport(std::make_unique<httptest::HeldHttpTransport>(std::make_shared<httptest::HeldHttpTransport::Record>()));
    // Replacing the transport must not run callbacks on the spot; the failure arrives with the
    // next frame like other results.
    EXPECT_FALSE(result);
    runtime.StepHeadless();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
}

// ---- libcurl against a real server on loopback -----------------------------------------------

class CurlTransportTest : public HttpClientTest {
protected:
    // This replaces the base SetUp, so `held` stays null and must not be used in these tests. A
    // null transport makes the client use its curl one, which needs real time to pass: wait with
    // RunUntilResult, not with headless steps.
    void SetUp() override { Client().SetNetworkTransport(nullptr); }
};

TEST_F(CurlTransportTest, PostAndGetCarryHeadersAndBodyAndReportTheStatus) {
    loopback::LoopbackHttpServer server;
    server.server().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        // Header and body come back in one string, so a single comparison shows that both arrived,
        // including the two-byte é.
        response.set_content(request.get_header_value("X-Probe") + "|" + request.body, "text/plain");
    });
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("nope", "text/plain");
    });
    ASSERT_TRUE(server.Start());

    HttpRequest post = Post(server.BaseUrl() + "/echo", "héllo");
    post.headers.push_back({"X-Probe", "p1"});
    Send(post);
    ASSERT_TRUE(RunUntilResult(5000));
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->body, "p1|héllo");

    result.reset();
    // Only the URL is set, so this request goes out with the default method and without a body.
    HttpRequest get;
    get.url = server.BaseUrl() + "/missing";
    Send(get);
    ASSERT_TRUE(RunUntilResult(5000));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->error, "HTTP status 404");
}

TEST_F(CurlTransportTest, ARefusedConnectionAndAStalledServerFailAsNetworkErrors) {
    Send(Post("http://127.0.0.1:" + std::to_string(loopback::ClosedLoopbackPort()) + "/x", ""));
    ASSERT_TRUE(RunUntilResult(5000));
    EXPECT_FALSE(result->ok);
    // Status 0 means that no HTTP answer came at all, which sets this case apart from an error
    // status sent by a server.
    EXPECT_EQ(result->status, 0);
    // The wording comes from the network library, so only its presence is checked.
    EXPECT_FALSE(result->error.empty());

    loopback::LoopbackHttpServer server;
    server.server().Post("/stall", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        response.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    result.reset();
    HttpRequest stalled = Post(server.BaseUrl() + "/stall", "");
    // The server answers after 1 s and the request gives up after 0.3 s, so the result has to come
    // from the time-out.
    stalled.timeoutSeconds = 0.3f;
    Send(stalled);
    ASSERT_TRUE(RunUntilResult(5000));
    EXPECT_FALSE(result->ok) << "the server's late answer must not count";
    EXPECT_EQ(result->status, 0);
}

}  // namespace

namespace {

TEST(Md5HexTest, KnownDigests) {
    EXPECT_EQ(engine::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // The two characters take three bytes each in UTF-8. The digest is taken over those six bytes,
    // so the literal must reach the compiler in the same encoding as the escapes.
    EXPECT_EQ(engine::Md5Hex("符文"), engine::Md5Hex("\xe7\xac\xa6\xe6\x96\x87")) << "the UTF-8 bytes";
}

}  // namespace
