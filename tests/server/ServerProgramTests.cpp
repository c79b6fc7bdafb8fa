// The runereel-server program itself: its command line, its start line, a clean stop on SIGTERM,
// one process per SQLite file, the Redis store, and a secret that never reaches the log.

#include <httplib.h>
#include <gtest/gtest.h>

#include <fstream>

#include "StoreFixture.h"
#include "protocol/AnalyticsWire.h"
#include "protocol/LeaderboardWire.h"
#include "server/Digest.h"
#include "server/TokenService.h"
#include "support/ChildProcess.h"
#include "support/LoopbackPort.h"
#include "support/TempDirectory.h"

using namespace Protocol;

namespace {

// Runs the real server program as a child process and judges it by its exit code, its output and
// its answers over HTTP. Start is for servers that stay up: it picks a free port, keeps it in the
// fixture for the clients, and returns once the server listens. Run is for command lines expected
// to end by themselves, and hands back the exit code and the output. Files go into a temporary
// folder made for each test, so two servers meet on the same file or port only where a test
// arranges it.
class ServerProgramTest : public ::testing::Test {
protected:
    // Starts the server on a free port with `options`; waits until it listens.
    std::unique_ptr<ChildProcess> Start(std::vector<std::string> options, const std::string& log = "server.log") {
        port = LoopbackPort::Free();
        std::vector<std::string> argv = {RR_SERVER_PROGRAM, "--port", std::to_string(port)};
        argv.insert(argv.end(), options.begin(), options.end());
        // Tests read what the server printed through Output(), so a start that fails shows the
        // server's own words.
        auto process = std::make_unique<ChildProcess>(argv, folder.Path() / log);
        EXPECT_TRUE(LoopbackPort::WaitUntilListening(port, std::chrono::seconds(20))) << process->Output();
        return process;
    }
    int Run(const std::vector<std::string>& options, std::string& output) {
        std::vector<std::string> argv = {RR_SERVER_PROGRAM};
        argv.insert(argv.end(), options.begin(), options.end());
        // One test calls Run several times; removing the log makes sure the output belongs to this
        // run alone.
        std::filesystem::remove(folder.Path() / "run.log");
        ChildProcess process(argv, folder.Path() / "run.log");
        const int code = process.Wait(std::chrono::seconds(20));
        output = process.Output();
        return code;
    }
    std::string Data() const { return (folder.Path() / "board.sqlite").string(); }

    TempDirectory folder{"program"};
    int port = 0;
};

TEST_F(ServerProgramTest, HelpVersionAndBadOptions) {
    std::string output;
    EXPECT_EQ(Run({"--help"}, output), 0);
    for (const char* part : {"--port N", "--data FILE", "--store redis://HOST:PORT", "--app-secret-file", "leaderboardUrl"})
        EXPECT_NE(output.find(part), std::string::npos) << part;
    EXPECT_EQ(Run({"--version"}, output), 0);
    // rfind with position 0 can only match at the very start, so this checks the prefix.
    EXPECT_EQ(output.rfind("runereel-server ", 0), 0u) << output;
    // A bad command line exits with 2; a server that cannot get its file or port exits with 1, as
    // the tests below expect.
    EXPECT_EQ(Run({"--bogus", "1"}, output), 2);
    EXPECT_NE(output.find("--bogus: unknown option"), std::string::npos) << output;
    EXPECT_EQ(Run({"--port", "70000"}, output), 2);
    EXPECT_EQ(Run({"--store", "http://x:1"}, output), 2);
}

TEST_F(ServerProgramTest, LogsOneStartLineAndStopsCleanlyOnSigterm) {
    std::unique_ptr<ChildProcess> server = Start({"--data", Data()});
    httplib::Client client("127.0.0.1", port);
    httplib::Result r = client.Post(std::string(kBeatGamesPath).c_str(), ToJson(RequestRankData{"d", "阿文", 4}),
                                    kJsonContentType.data());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    server->Signal(SIGTERM);
    EXPECT_EQ(server->Wait(std::chrono::seconds(20)), 0);
    const std::string output = server->Output();
    const std::string start = "listening on http://127.0.0.1:" + std::to_string(port) + " with store sqlite:" + Data();
    EXPECT_NE(output.find(start), std::string::npos) << output;
    // The first and the last occurrence are at the same position, so the word is there exactly
    // once.
    EXPECT_EQ(output.find("listening"), output.rfind("listening")) << output;
    EXPECT_NE(output.find("stopping on SIGTERM"), std::string::npos) << output;
    EXPECT_NE(output.find("stopped"), std::string::npos) << output;

    std::string error;
    auto store = Ranking::SqliteRankingStore::Open(Data(), &error);  // the lock is gone with the process
    ASSERT_NE(store, nullptr) << error;
    // The count is read from the file itself, so the submission has outlived the server that took
    // it.
    EXPECT_EQ(store->Query("d", 1, &error)->ownBest, 4);
}

TEST_F(ServerProgramTest, ASecondServerOnTheSameFileRefusesToStart) {
    std::unique_ptr<ChildProcess> first = Start({"--data", Data()});
    std::string output;
    // A different free port leaves the data file as the only thing the two servers contend for.
    // "first" lives to the end of the test and keeps the file in use.
    EXPECT_EQ(Run({"--port", std::to_string(LoopbackPort::Free()), "--data", Data()}, output), 1);
    EXPECT_NE(output.find("in use by another process"), std::string::npos) << output;
}

TEST_F(ServerProgramTest, ASecondServerOnTheSamePortRefusesToStart) {
    std::unique_ptr<ChildProcess> first = Start({"--data", Data()});
    std::string output;
    // Here the data file differs, so only the port can be the reason for the refusal.
    EXPECT_EQ(Run({"--port", std::to_string(port), "--data", (folder.Path() / "other.sqlite").string()}, output), 1);
    EXPECT_NE(output.find("cannot listen on 127.0.0.1:" + std::to_string(port)), std::string::npos) << output;
}

TEST_F(ServerProgramTest, ServesTheRankingFromRedis) {
    if (!SharedRedis().Available()) GTEST_SKIP() << SharedRedis().Why();
    std::unique_ptr<ChildProcess> server = Start({"--store", SharedRedis().Url()});
    httplib::Client client("127.0.0.1", port);
    // The shared Redis may still hold rows from other tests. A device id made from the port keeps
    // this one apart, and the place is only expected to be at least 1.
    const std::string device = "dev-" + std::to_string(port);
    ASSERT_TRUE(client.Post(std::string(kBeatGamesPath).c_str(), ToJson(RequestRankData{device, "红红", 11}),
                            kJsonContentType.data()));
    httplib::Result r = client.Post(std::string(kQueryRankPath).c_str(), ToJson(QueryRankRequest{device}),
                                    kJsonContentType.data());
    ASSERT_TRUE(r);
    const Parsed<ResponseRankListData> answer = ParseResponseRankListData(r->body);
    ASSERT_TRUE(answer.Ok()) << answer.error;
    EXPECT_EQ(answer.value->bgNum, 11);
    EXPECT_GE(answer.value->ownRankId, 1);
    EXPECT_NE(server->Output().find("with store " + SharedRedis().Url()), std::string::npos) << server->Output();
}

TEST_F(ServerProgramTest, TheSecretFromItsFileSignsTokensAndIsNeverLogged) {
    const std::string secret = "s3cret-" + Server::RandomAlphanumeric(20);
    // The file ends with a newline but the signature below is made without it, so the server has
    // to drop it when reading the secret.
    std::ofstream(folder.Path() / "secret.txt") << secret << "\n";
    std::unique_ptr<ChildProcess> server =
        Start({"--data", Data(), "--app-id", "rune-app", "--app-secret-file", (folder.Path() / "secret.txt").string(),
               "--events", (folder.Path() / "events.jsonl").string()});
    httplib::Client client("127.0.0.1", port);
    const std::string timestamp = std::to_string(Server::TokenService::NowMs());
    // The signature covers the app id, the secret, the timestamp and the nonce. Status 200
    // therefore shows that the server took the same secret from its file.
    const httplib::Headers good = {{"appId", "rune-app"}, {"timestamp", timestamp}, {"nonce", "55555555"},
                                   {"signature", Server::Md5Hex(SignatureInput("rune-app", secret, timestamp, "55555555"))}};
    httplib::Result ok = client.Get(std::string(kTokenPath).c_str(), good);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200) << ok->body;
    // The very same headers a second time: the signature still matches, but the nonce has been
    // used, so the answer is 401.
    httplib::Result replay = client.Get(std::string(kTokenPath).c_str(), good);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->status, 401);
    server->Signal(SIGTERM);
    EXPECT_EQ(server->Wait(std::chrono::seconds(20)), 0);
    EXPECT_NE(server->Output().find("analytics on for app rune-app"), std::string::npos) << server->Output();
    // The server has exited by now, so this searches its complete output. The random part of the
    // secret rules out a chance match.
    EXPECT_EQ(server->Output().find(secret), std::string::npos);
}

}  // namespace
