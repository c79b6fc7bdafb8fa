// The game's leaderboard against a real runereel-server on a free loopback port: records sent to
// the server show in the game's ranking when the home screen's button opens it, and a server
// that is gone is logged with the mask removed and the dialog left open.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include <httplib.h>

#include "protocol/LeaderboardWire.h"
#include "screens/HostedGame.h"
#include "services/leaderboard/RankDataCache.h"
#include "support/ChildProcess.h"
#include "support/LoopbackPort.h"
#include "support/TempDirectory.h"

namespace gametest {
namespace {

class LeaderboardServerTest : public HostedGameTest {
protected:
    void SetUp() override {
        HostedGameTest::SetUp();
        port = LoopbackPort::Free();
        ASSERT_NE(port, 0);
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{RR_SERVER_PROGRAM, "--port", std::to_string(port), "--data", (_folder.Path() / "board.sqlite").string()},
            _folder.Path() / "server.log");
        ASSERT_TRUE(LoopbackPort::WaitUntilListening(port, std::chrono::seconds(20))) << server->Output();
        std::ofstream(*options.profileDir / "config.json") << "{\"leaderboardUrl\": \"http://127.0.0.1:" << port << "\"}";
    }
    void TearDown() override {
        HostedGameTest::TearDown();
        server.reset();
    }

    // A record sent to the server as another device's game would send it.
    void Submit(const std::string& device, const std::string& name, int passCount) {
        httplib::Client client("127.0.0.1", port);
        const httplib::Result answer = client.Post(std::string(Protocol::kBeatGamesPath), Protocol::ToJson(Protocol::RequestRankData{device, name, passCount}),
                                                   "application/json");
        ASSERT_TRUE(answer) << "no answer from the server";
        ASSERT_EQ(answer->status, 200) << answer->body;
    }

    bool OpenLeaderboardAndWaitForRows(std::size_t rows) {
        Tap("HomeMainUIView/Bottom/LeaderboardButton");
        return Until([rows] { return RankDataCache::DataList().size() == rows; }, 60 * 10);
    }

    int port = 0;
    std::unique_ptr<ChildProcess> server;

private:
    TempDirectory _folder{"rr-board"};
};

TEST_F(LeaderboardServerTest, RecordsOnTheServerShowInTheGamesRanking) {
    Submit("device-a", "阿拉丁", 30);
    Submit("device-b", "Bob", 12);
    Submit("device-a", "阿拉丁", 5);  // a lower result never lowers a record
    ASSERT_TRUE(BootToHome());
    ASSERT_TRUE(OpenLeaderboardAndWaitForRows(2));
    const std::vector<RankData>& rows = RankDataCache::DataList();
    EXPECT_EQ(rows[0].name, "阿拉丁");
    EXPECT_EQ(rows[0].bgNum, 30);
    EXPECT_EQ(rows[1].name, "Bob");
    EXPECT_EQ(RankDataCache::SelfRankData().rankId, -1);  // this device sent nothing yet
    EXPECT_TRUE(Errors("BattleMainUIView").empty());
}

TEST_F(LeaderboardServerTest, AServerThatIsGoneIsLoggedAndTheDialogStaysOpen) {
    ASSERT_TRUE(BootToHome());
    server.reset();
    Tap("HomeMainUIView/Bottom/LeaderboardButton");
    ASSERT_TRUE(Until([this] { return log.HasError("Post数据失败"); }, 60 * 15));
    Frames(2);
    EXPECT_EQ(Orvel::UIFramework::UIManager::Ins().FindDisplayUIViewByClassName("MaskUIContent"), nullptr);
    EXPECT_TRUE(ActiveAt("LeaderboardDialogView"));
    EXPECT_TRUE(RankDataCache::DataList().empty());
}

}  // namespace
}  // namespace gametest
