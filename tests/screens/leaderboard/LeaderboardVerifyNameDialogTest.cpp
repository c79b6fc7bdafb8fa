// The name dialog for a new record: the typed name's length is checked before anything is sent,
// the server's answer stores the record or shows the matching tip, and a request that fails in
// any way is logged with the mask gone and the dialog still open.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "config/LanguageMagr.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/LeaderboardTipUIContent.h"
#include "screens/contents/LeaderboardVerifyNameUIContent.h"
#include "screens/leaderboard/LeaderboardTestKit.h"
#include "support/HeldHttpTransport.h"

namespace ranktest {
namespace {

using Orvel::UIFramework::UIManager;

// Plays the dialog as a user would: Open pushes it, Submit types a name and presses the button,
// and the close callback leaves its answer in closedWith for the test to read.
class LeaderboardVerifyNameDialogTest : public LeaderboardTest {
protected:
    void Open(int passCount) {
        content = std::make_shared<LeaderboardVerifyNameUIContent>(passCount, [this](bool submitted) { closedWith = submitted; });
        ASSERT_NE(UIManager::Push(content), nullptr);
        Seconds(0.5f);
    }
    void Submit(const std::string& name) {
        engine::InputField* input = Ui<engine::InputField>("LeaderboardVerifyNameDialogView/Panel/NameInput");
        ASSERT_NE(input, nullptr);
        input->SetText(name);
        ASSERT_TRUE(Press("LeaderboardVerifyNameDialogView/Panel/SubmitButton"));
    }
    // A tip that is already being popped can still be on the stack, so it is passed over; nullopt
    // means that no live tip is showing.
    static std::optional<int> TipShown() {
        for (const auto& shown : UIManager::Ins().Stack()) {
            if (auto* tip = dynamic_cast<const LeaderboardTipUIContent*>(shown.get()); tip && !shown->popping) return tip->TextId;
        }
        return std::nullopt;
    }
    void CloseTip() {
        ASSERT_TRUE(Press("LeaderboardTipDialogView/Panel/OkButton"));
        Seconds(0.5f);
    }

    std::shared_ptr<LeaderboardVerifyNameUIContent> content;
    // Empty until the dialog's callback runs, so "still open" (empty) and "closed without a
    // record" (false) can be told apart.
    std::optional<bool> closedWith;
};

TEST_F(LeaderboardVerifyNameDialogTest, TheDialogShowsThePassCountAndTheStoredName) {
    PlayerData::Ins().SetName("老王");
    Open(12);
    // The expected text comes from the same language entry filled with 12, so the test follows a
    // change of wording.
    EXPECT_EQ(TextAt("LeaderboardVerifyNameDialogView/Panel/Content"), LanguageMagr::Id2Text(2010005, 12));
    EXPECT_EQ(Ui<engine::InputField>("LeaderboardVerifyNameDialogView/Panel/NameInput")->GetText(), "老王");
}

TEST_F(LeaderboardVerifyNameDialogTest, AcceptedSubmissionStoresTheRecordClosesWithTrueAndTheServerKeepsIt) {
    Open(42);
    Submit("小明");
    // Has to be read before AnswerRequests, which waits until nothing is in flight and then lets
    // the mask pop.
    EXPECT_TRUE(MaskShown());
    AnswerRequests();
    EXPECT_EQ(server.submissions, 1);
    EXPECT_EQ(closedWith, std::optional<bool>(true));
    EXPECT_EQ(PlayerData::Ins().Name().value_or(""), "小明");
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 42);
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen<LeaderboardVerifyNameUIContent>());
    ASSERT_NE(server.Find("me"), nullptr);
    EXPECT_EQ(server.Find("me")->best, 42);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LeaderboardVerifyNameDialogTest, NamesOfTheWrongLengthShowTheLengthTipAndSendNothing) {
    Open(5);
    // Counted in UTF-16 units: "😀" is two, so "a😀" passes and "😀😀😀" (six) does not.
    for (const char* bad : {"", "a", "六个字的名字", "abcdef", "😀😀😀"}) {
        // The five names count 0, 1, 6, 6 and 6 units. "a😀" below counts 3 and "小明" in the other
        // tests counts 2, and both are accepted.
        Submit(bad);
        Frames();
        EXPECT_EQ(TipShown(), std::optional<int>(2010006)) << bad;
        // Without closing the tip, the next round could find this one and pass without a tip of
        // its own.
        CloseTip();
    }
    EXPECT_EQ(server.submissions, 0);
    EXPECT_FALSE(closedWith);
    // The same dialog must still accept a good name after five refusals, and the count of 1 shows
    // that it is the only one that reached the server.
    Submit("a😀");
    AnswerRequests();
    EXPECT_EQ(server.submissions, 1);
}

TEST_F(LeaderboardVerifyNameDialogTest, ANameTakenOrRefusedShowsItsTipAndTheDialogStays) {
    // The name belongs to another user, since SetUp made "me" the player, so submitting it is a
    // clash and not an update of the player's own entry.
    server.Put("other", "阿花", 3);
    Open(8);
    struct Case {
        const char* name;
        int tip;
    };
    // Three blanks count 3 units, a length that passes, so this name is turned down for another
    // reason and has its own tip id.
    for (const Case c : {Case{"阿花", 2010007}, Case{"   ", 2010008}}) {
        Submit(c.name);
        AnswerRequests();
        EXPECT_EQ(TipShown(), std::optional<int>(c.tip)) << c.name;
        EXPECT_TRUE(IsOpen<LeaderboardVerifyNameUIContent>());
        CloseTip();
    }
    EXPECT_FALSE(closedWith);
    // A refused name must not be left in the player data, where the next dialog would offer it as
    // the stored name.
    EXPECT_FALSE(PlayerData::Ins().Name());
    EXPECT_EQ(server.Find("other")->name, "阿花");
}

TEST_F(LeaderboardVerifyNameDialogTest, CloseAndBackAnswerFalse) {
    Open(8);
    ASSERT_TRUE(Press("LeaderboardVerifyNameDialogView/Panel/CloseButton"));
    EXPECT_EQ(closedWith, std::optional<bool>(false));
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen<LeaderboardVerifyNameUIContent>());

    // Cleared so that the check after the back press cannot pass on the value left by the close
    // button.
    closedWith.reset();
    Open(8);
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    EXPECT_EQ(closedWith, std::optional<bool>(false));
}

TEST_F(LeaderboardVerifyNameDialogTest, AServerThatIsDownAnswersGarbageOrStallsLeavesTheDialogOpenWithTheMaskGone) {
    // The client takes ownership of the transport, so the test keeps this shared record to answer
    // requests and to count those still open.
    auto held = std::make_shared<httptest::HeldHttpTransport::Record>();
    engine::HttpClient::Of(Runtime()).SetNetworkTransport(std::make_unique<httptest::HeldHttpTransport>(held));
    GameConfig config;
    std::string error;
    // A real address in place of the "embedded" one sends the requests to the held transport. The
    // 2 s timeout is what ends the stalled case.
    ASSERT_TRUE(config.ApplyJson({{"leaderboardUrl", "http://127.0.0.1:9"}, {"webRequestTimeoutSeconds", 2}}, "test", error)) << error;
    GameConfig::SetIns(config);
    Open(8);

    struct Case {
        const char* what;
        std::function<void(size_t)> answer;
        const char* logged;
        float wait;
    };
    // Each answer receives the index of the request to settle. The wait is 0.1 s where an answer
    // or failure comes at once, and 2.1 s for the stalled case, just past the 2 s timeout.
    const Case cases[] = {
        {"down", [&](size_t i) { held->Fail(i, "Couldn't connect to server"); }, "Couldn't connect to server", 0.1f},
        {"garbage", [&](size_t i) { held->Answer(i, 200, "{\"errno\":"); }, "SubmitRankResponse: not valid JSON", 0.1f},
        {"wrong record", [&](size_t i) { held->Answer(i, 200, "[1,2]"); }, "SubmitRankResponse: expected a JSON object", 0.1f},
        {"errno not a number", [&](size_t i) { held->Answer(i, 200, R"({"errno":"ok"})"); },
         "SubmitRankResponse.errno: expected a decimal integer text", 0.1f},
        {"stalled", [](size_t) {}, "no answer within 2 s", 2.1f},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that a message logged by an earlier one cannot satisfy HasError
        // here.
        errors.clear();
        Submit("小明");
        ASSERT_EQ(held->OpenCount(), 1) << c.what;
        EXPECT_TRUE(MaskShown()) << c.what;
        // The request just submitted is the last in the record, however many the earlier cases
        // sent.
        c.answer(held->sent.size() - 1);
        Seconds(c.wait);
        EXPECT_TRUE(HasError("Post数据失败uri:http://127.0.0.1:9/tarn/beatGames\n")) << c.what;
        EXPECT_TRUE(HasError(c.logged)) << c.what << ": " << (errors.empty() ? "" : errors.back());
        EXPECT_FALSE(MaskShown()) << c.what;
        EXPECT_TRUE(IsOpen<LeaderboardVerifyNameUIContent>()) << c.what;
        EXPECT_FALSE(closedWith) << c.what;
        // Holds for the stalled case too: on a timeout the client must let go of the request, not
        // only report it.
        EXPECT_EQ(held->OpenCount(), 0) << c.what;
    }
    EXPECT_FALSE(PlayerData::Ins().Name());
}

}  // namespace
}  // namespace ranktest
