// The leaderboard dialogs over real HTTP: the game's web sender against a runereel-server started
// on a free loopback port (query, submission, the record kept, the tips for the server's 101 and
// 102), and against a server that is down, answers garbage or stalls past the time-out.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/ui/InputField.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/LeaderboardTipUIContent.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/contents/LeaderboardVerifyNameUIContent.h"
#include "screens/leaderboard/LeaderboardDialogView.h"
#include "screens/leaderboard/LeaderboardTestKit.h"
#include "support/ChildProcess.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackPort.h"
#include "support/TempDirectory.h"

namespace ranktest {
namespace {

using Orvel::UIFramework::UIManager;

// Runs the leaderboard and name dialogs over real HTTP, with a server process started for each
// test and the game's configuration pointed at it. SubmitAs plays other devices, while SubmitName
// and the pushed dialogs use the game's own sender. Since replies arrive in real time,
// AnswerOverTheNetwork has to run after each request before results are read. The last test stops
// that server and then uses a local one that stalls or sends unreadable text.
class LeaderboardLoopbackTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        port = LoopbackPort::Free();
        ASSERT_NE(port, 0);
        board = std::make_unique<ChildProcess>(
            std::vector<std::string>{RR_SERVER_PROGRAM, "--port", std::to_string(port), "--data", (folder.Path() / "board.sqlite").string()},
            folder.Path() / "server.log");
        // Waiting for the port keeps the first request from reaching a process that is not
        // listening yet; on failure the server's output goes into the message.
        ASSERT_TRUE(LoopbackPort::WaitUntilListening(port, std::chrono::seconds(20))) << board->Output();
        baseUrl = "http://127.0.0.1:" + std::to_string(port);
        PointAt(baseUrl, 5);
    }

    // A record sent to the server as another device's game would send it.
    void SubmitAs(const std::string& device, const std::string& name, int passCount) {
        httplib::Client client("127.0.0.1", port);
        const httplib::Result answer = client.Post(std::string(Protocol::kBeatGamesPath),
                                                   Protocol::ToJson(Protocol::RequestRankData{device, name, passCount}),
                                                   std::string(Protocol::kJsonContentType));
        ASSERT_TRUE(answer) << "no answer from the server";
        ASSERT_EQ(answer->body, Protocol::ToJson(Protocol::SubmitRankResponse{"0", "ok"}));
    }

    // Starts from a default GameConfig, so settings other than these two return to their defaults.
    // If the JSON is refused, the assertion returns before SetIns and the earlier configuration
    // stays in force.
    void PointAt(const std::string& url, float timeout) {
        GameConfig config;
        std::string error;
        ASSERT_TRUE(config.ApplyJson({{"leaderboardUrl", url}, {"webRequestTimeoutSeconds", timeout}}, "test", error)) << error;
        GameConfig::SetIns(config);
    }

    // Frames with real time passing until every request has ended.
    void AnswerOverTheNetwork() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Frames let the game take in finished requests, and the short sleep gives the network
        // time to move. The deadline turns a request that never ends into a failed assertion
        // instead of a hang.
        while (WebHelper::Ins()->InFlight() > 0 && std::chrono::steady_clock::now() < end) {
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(WebHelper::Ins()->InFlight(), 0);
        Frames(2);
    }

    // Needs the name dialog open. It returns once the request has ended, so tips, mask and
    // closedWith can be checked right after it.
    void SubmitName(const std::string& name) {
        engine::InputField* input = Ui<engine::InputField>("LeaderboardVerifyNameDialogView/Panel/NameInput");
        ASSERT_NE(input, nullptr);
        input->SetText(name);
        ASSERT_TRUE(Press("LeaderboardVerifyNameDialogView/Panel/SubmitButton"));
        AnswerOverTheNetwork();
    }

    std::optional<int> TipShown() const {
        for (const auto& shown : UIManager::Ins().Stack()) {
            // A tip that is already closing stays on the stack for a while; skipping it keeps a
            // dismissed tip from being taken for a new one.
            if (auto* tip = dynamic_cast<const LeaderboardTipUIContent*>(shown.get()); tip && !shown->popping) return tip->TextId;
        }
        return std::nullopt;
    }

    // Clears the result of an earlier dialog first. closedWith then stays empty until the dialog
    // calls back, which is how tests tell a refused name from an accepted one.
    std::optional<bool> OpenNameDialog(int passCount) {
        closedWith.reset();
        UIManager::Push(std::make_shared<LeaderboardVerifyNameUIContent>(passCount, [this](bool submitted) { closedWith = submitted; }));
        Seconds(0.5f);
        return closedWith;
    }

    // Declared before board, so it is destroyed after it: the folder holds the server's database
    // and log.
    TempDirectory folder{"rr-board"};
    int port = 0;
    std::string baseUrl;
    std::unique_ptr<ChildProcess> board;
    std::optional<bool> closedWith;
};

TEST_F(LeaderboardLoopbackTest, QuerySubmitAndTheRecordIsKept) {
    for (int i = 1; i <= 3; ++i) SubmitAs("p" + std::to_string(i), "玩家" + std::to_string(i), 20 - i);
    UIManager::Push(std::make_shared<LeaderboardUIContent>(false));
    AnswerOverTheNetwork();
    auto* view = dynamic_cast<LeaderboardDialogView*>(UIManager::Ins().FindDisplayUIView<LeaderboardUIContent>());
    ASSERT_NE(view, nullptr);
    // Three submitted records with 19, 18 and 17, plus the player's unranked row.
    ASSERT_EQ(view->ShownRows().size(), 4u);
    EXPECT_EQ(view->ShownRows().back().rankId, -1) << "not on the board yet";
    UIManager::Ins().DisableSelf(view->UIContent);
    Seconds(0.5f);

    OpenNameDialog(30);
    SubmitName("新人");
    EXPECT_EQ(closedWith, std::optional<bool>(true));
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 30);

    // A lower submission later never lowers the record.
    OpenNameDialog(5);
    SubmitName("新人");
    Seconds(0.5f);

    UIManager::Push(std::make_shared<LeaderboardUIContent>(false));
    AnswerOverTheNetwork();
    view = dynamic_cast<LeaderboardDialogView*>(UIManager::Ins().FindDisplayUIView<LeaderboardUIContent>());
    // Again 4 rows, but now the player is one of the ranked ones and nothing is appended. The best
    // is still 30 after the submission of 5.
    ASSERT_EQ(view->ShownRows().size(), 4u);
    EXPECT_EQ(view->ShownRows()[0], (RankData{1, "me", "新人", 30}));
    EXPECT_EQ(TextAt("LeaderboardDialogView/Panel/SelfBar/RankBg/RankNumber"), "1");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LeaderboardLoopbackTest, TheTipsForATakenAndARefusedName) {
    SubmitAs("other", "阿花", 3);
    OpenNameDialog(9);
    SubmitName("阿花");
    EXPECT_EQ(TipShown(), std::optional<int>(2010007));
    ASSERT_TRUE(Press("LeaderboardTipDialogView/Panel/OkButton"));
    Seconds(0.5f);
    // Two spaces are long enough for the 2 to 5 unit limit, so it is the rule against blank names
    // that refuses them with 102.
    SubmitName("  ");
    EXPECT_EQ(TipShown(), std::optional<int>(2010008));
    EXPECT_TRUE(IsOpen<LeaderboardVerifyNameUIContent>());
    EXPECT_FALSE(closedWith);
}

TEST_F(LeaderboardLoopbackTest, AServerThatIsDownOrStallsIsLoggedWithTheMaskGoneAndTheDialogOpen) {
    OpenNameDialog(9);
    // Stopped only after the dialog is open, so the submission itself is what fails.
    board.reset();
    SubmitName("小明");
    EXPECT_TRUE(HasError("Post数据失败uri:" + baseUrl + "/tarn/beatGames\n"));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(IsOpen<LeaderboardVerifyNameUIContent>());
    EXPECT_FALSE(closedWith);

    loopback::LoopbackHttpServer stalling;
    stalling.server().Post("/tarn/queryRank", [](const httplib::Request&, httplib::Response& response) {
        // The 1200 ms delay is longer than the 0.4 s time-out set below, so the client gives up
        // before the answer comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        response.set_content("{\"errno\":0}", "application/json");
    });
    stalling.server().Post("/garbage/tarn/queryRank", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("\x01\x02 not json", "text/plain");
    });
    ASSERT_TRUE(stalling.Start());
    // The request path is appended to the base address, so the "/garbage" ending selects the
    // second handler on the same server.
    for (const std::string& base : {stalling.BaseUrl(), stalling.BaseUrl() + "/garbage"}) {
        errors.clear();
        PointAt(base, 0.4f);
        UIManager::Push(std::make_shared<LeaderboardUIContent>(false));
        EXPECT_TRUE(MaskShown());
        AnswerOverTheNetwork();
        EXPECT_TRUE(HasError("Post数据失败uri:" + base + "/tarn/queryRank\n")) << base;
        EXPECT_FALSE(MaskShown()) << base;
        EXPECT_TRUE(IsOpen<LeaderboardUIContent>()) << base;
        // No query has succeeded in this test, so there is no earlier ranking to keep.
        EXPECT_TRUE(RankDataCache::DataList().empty()) << base;
        UIManager::Pop<LeaderboardUIContent>();
        Seconds(0.5f);
    }
}

}  // namespace
}  // namespace ranktest
