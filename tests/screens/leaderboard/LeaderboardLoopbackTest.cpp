// The leaderboard dialogs over real HTTP: the game's web sender against a small server on a free
// loopback port (the in-process leaderboard behind cpp-httplib), and against a server that is
// down, answers garbage or stalls past the time-out.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/ui/InputField.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/LeaderboardTipUIContent.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/contents/LeaderboardVerifyNameUIContent.h"
#include "screens/leaderboard/LeaderboardDialogView.h"
#include "screens/leaderboard/LeaderboardTestKit.h"
#include "support/LoopbackHttpServer.h"

namespace ranktest {
namespace {

using Orvel::UIFramework::UIManager;

class LeaderboardLoopbackTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        for (const char* path : {"/tarn/queryRank", "/tarn/beatGames"}) {
            http.server().Post(path, [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard<std::mutex> lock(serverMutex);
                engine::HttpRequest forwarded;
                forwarded.method = engine::HttpMethod::Post;
                forwarded.url = request.path;
                forwarded.body = request.body;
                const engine::HttpResponse answer = server.Handle(forwarded);
                response.status = answer.status;
                response.set_content(answer.body, "application/json");
            });
        }
        ASSERT_TRUE(http.Start());
        PointAt(http.BaseUrl(), 0.5f);
    }

    void PointAt(const std::string& url, float timeout) {
        GameConfig config;
        std::string error;
        ASSERT_TRUE(config.ApplyJson({{"leaderboardUrl", url}, {"webRequestTimeoutSeconds", timeout}}, "test", error)) << error;
        GameConfig::SetIns(config);
    }

    // Frames with real time passing until every request has ended.
    void AnswerOverTheNetwork() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (WebHelper::Ins()->InFlight() > 0 && std::chrono::steady_clock::now() < end) {
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(WebHelper::Ins()->InFlight(), 0);
        Frames(2);
    }

    void SubmitName(const std::string& name) {
        engine::InputField* input = Ui<engine::InputField>("LeaderboardVerifyNameDialogView/Panel/NameInput");
        ASSERT_NE(input, nullptr);
        input->SetText(name);
        ASSERT_TRUE(Press("LeaderboardVerifyNameDialogView/Panel/SubmitButton"));
        AnswerOverTheNetwork();
    }

    std::optional<int> TipShown() const {
        for (const auto& shown : UIManager::Ins().Stack()) {
            if (auto* tip = dynamic_cast<const LeaderboardTipUIContent*>(shown.get()); tip && !shown->popping) return tip->TextId;
        }
        return std::nullopt;
    }

    std::optional<bool> OpenNameDialog(int passCount) {
        closedWith.reset();
        UIManager::Push(std::make_shared<LeaderboardVerifyNameUIContent>(passCount, [this](bool submitted) { closedWith = submitted; }));
        Seconds(0.5f);
        return closedWith;
    }

    loopback::LoopbackHttpServer http;
    // The in-process leaderboard is shared with the server's thread.
    std::mutex serverMutex;
    std::optional<bool> closedWith;
};

TEST_F(LeaderboardLoopbackTest, QuerySubmitAndTheRecordIsKept) {
    {
        std::lock_guard<std::mutex> lock(serverMutex);
        server.AddPlayers(3, 20);
    }
    UIManager::Push(std::make_shared<LeaderboardUIContent>(false));
    AnswerOverTheNetwork();
    auto* view = dynamic_cast<LeaderboardDialogView*>(UIManager::Ins().FindDisplayUIView<LeaderboardUIContent>());
    ASSERT_NE(view, nullptr);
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
    ASSERT_EQ(view->ShownRows().size(), 4u);
    EXPECT_EQ(view->ShownRows()[0], (RankData{1, "me", "新人", 30}));
    EXPECT_EQ(TextAt("LeaderboardDialogView/Panel/SelfBar/RankBg/RankNumber"), "1");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LeaderboardLoopbackTest, TheTipsForATakenAndARefusedName) {
    {
        std::lock_guard<std::mutex> lock(serverMutex);
        server.Put("other", "阿花", 3);
    }
    OpenNameDialog(9);
    SubmitName("阿花");
    EXPECT_EQ(TipShown(), std::optional<int>(2010007));
    ASSERT_TRUE(Press("LeaderboardTipDialogView/Panel/OkButton"));
    Seconds(0.5f);
    SubmitName("  ");
    EXPECT_EQ(TipShown(), std::optional<int>(2010008));
    EXPECT_TRUE(IsOpen<LeaderboardVerifyNameUIContent>());
    EXPECT_FALSE(closedWith);
}

TEST_F(LeaderboardLoopbackTest, AServerThatIsDownOrStallsIsLoggedWithTheMaskGoneAndTheDialogOpen) {
    OpenNameDialog(9);
    http.Stop();
    SubmitName("小明");
    EXPECT_TRUE(HasError("Post数据失败uri:" + http.BaseUrl() + "/tarn/beatGames\n"));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(IsOpen<LeaderboardVerifyNameUIContent>());
    EXPECT_FALSE(closedWith);

    loopback::LoopbackHttpServer stalling;
    stalling.server().Post("/tarn/queryRank", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        response.set_content("{\"errno\":0}", "application/json");
    });
    stalling.server().Post("/garbage/tarn/queryRank", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("\x01\x02 not json", "text/plain");
    });
    ASSERT_TRUE(stalling.Start());
    for (const std::string& base : {stalling.BaseUrl(), stalling.BaseUrl() + "/garbage"}) {
        errors.clear();
        PointAt(base, 0.4f);
        UIManager::Push(std::make_shared<LeaderboardUIContent>(false));
        EXPECT_TRUE(MaskShown());
        AnswerOverTheNetwork();
        EXPECT_TRUE(HasError("Post数据失败uri:" + base + "/tarn/queryRank\n")) << base;
        EXPECT_FALSE(MaskShown()) << base;
        EXPECT_TRUE(IsOpen<LeaderboardUIContent>()) << base;
        EXPECT_TRUE(RankDataCache::DataList().empty()) << base;
        UIManager::Pop<LeaderboardUIContent>();
        Seconds(0.5f);
    }
}

}  // namespace
}  // namespace ranktest
