// The leaderboard dialog: it asks for the ranking behind the input mask and shows the cached one
// at once, fills its list and the player's bar from the answer, appends the player's own row when
// its place is outside the top 100, and keeps the cached ranking when the request fails.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/leaderboard/LeaderBoardItem.h"
#include "screens/leaderboard/LeaderBoardRecyclingListView.h"
#include "screens/leaderboard/LeaderboardDialogView.h"
#include "screens/leaderboard/LeaderboardTestKit.h"
#include "services/leaderboard/RankDataServer.h"

namespace ranktest {
namespace {

using Orvel::UIFramework::UIManager;

// Checks what the leaderboard dialog shows before, after and without a good answer from the
// in-process rank server. Open leaves the request pending, so a test can look at the cached state
// first; AnswerRequests then delivers the reply, which reaches the rows through RankDataCache.
// Some tests skip HTTP and hand an answer straight to RankDataServer::OnResponseList. Row counts
// follow one rule: the ranking's rows, plus one for the player when the ranking does not contain
// them.
class LeaderboardDialogTest : public LeaderboardTest {
protected:
    // Returns null when no view is displayed for the pushed content. The request has been sent but
    // not answered at this point.
    LeaderboardDialogView* Open(bool showBottom) {
        UIManager::Push(std::make_shared<LeaderboardUIContent>(showBottom));
        return dynamic_cast<LeaderboardDialogView*>(UIManager::Ins().FindDisplayUIView<LeaderboardUIContent>());
    }
    static std::string SelfBar(const std::string& part) { return TextAt("LeaderboardDialogView/Panel/SelfBar/" + part); }
};

TEST_F(LeaderboardDialogTest, ThePlayerInHundredAndFiftiethPlaceSeesTheTopHundredAndTheirOwnRowBelow) {
    // The scores run from 499 down to 351, so the player's 10 comes 150th. The server sends 100
    // rows and ownRankId 150, and the dialog adds the player's row as the 101st.
    server.AddPlayers(149, 500);
    server.Put("me", "我自己", 10);
    LeaderboardDialogView* view = Open(false);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(MaskShown()) << "input is blocked while the ranking is requested";
    EXPECT_EQ(view->ShownRows().size(), 1u) << "the cached ranking at once: only the player's default row";
    AnswerRequests();
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(server.queries, 1);

    const std::vector<RankData>& rows = view->ShownRows();
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_EQ(rows[0], (RankData{1, "p1", "玩家1", 499}));
    EXPECT_EQ(rows[99].rankId, 100);
    EXPECT_EQ(rows[100], (RankData{150, "me", "我自己", 10}));
    EXPECT_EQ(SelfBar("RankBg/RankNumber"), "150");
    EXPECT_EQ(SelfBar("Name"), "我自己");
    EXPECT_EQ(SelfBar("NumberBg/Number"), "10");
    EXPECT_FALSE(ActiveAt("LeaderboardDialogView/Panel/SelfBar/RankFlag"));
    EXPECT_FALSE(ActiveAt("LeaderboardDialogView/Panel/Bottom")) << "opened from home: no bottom buttons";
    EXPECT_EQ(view->listView->RowCount(), 101);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LeaderboardDialogTest, ThePlayerInsideTheTopHundredIsNotAppendedAndTheirRowTakesTheSelfLook) {
    server.AddPlayers(20, 100);
    server.Put("me", "阿明", 95);  // sixth: p1…p5 have 99…95, and p5 reached 95 first
    LeaderboardDialogView* view = Open(false);
    AnswerRequests();
    // 20 players and "me" make 21; a 22nd row would mean that the player was appended although
    // already listed.
    ASSERT_EQ(view->ShownRows().size(), 21u);
    EXPECT_EQ(RankDataCache::SelfRankData(), (RankData{6, "me", "阿明", 95}));
    EXPECT_EQ(SelfBar("RankBg/RankNumber"), "6");

    Frames(2);  // the list has laid out its rows
    const LeaderBoardItem* first = static_cast<const LeaderBoardItem*>(view->listView->GetRowItem(0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->specialRankFlagImage->GetNode().ActiveSelf()) << "a medal for the first place";
    EXPECT_EQ(first->bgImage->GetSprite(), first->bgSprite1);
    const LeaderBoardItem* second = static_cast<const LeaderBoardItem*>(view->listView->GetRowItem(1));
    EXPECT_EQ(second->bgImage->GetSprite(), second->bgSprite2);
    // Rows count from 0, so index 5 is the sixth place. The self look replaces the normal
    // background, and the place is too low for a medal.
    const LeaderBoardItem* own = static_cast<const LeaderBoardItem*>(view->listView->GetRowItem(5));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->bgImage->GetSprite(), own->bgSpriteSelf);
    EXPECT_EQ(own->numberBgImage->GetSprite(), own->numberBgSpriteSelf);
    EXPECT_FALSE(own->specialRankFlagImage->GetNode().ActiveSelf());
}

// The server does not know "me" here, so place -1 comes back and the row takes its name and best
// from the local profile. The bar writes -1 as a dash.
TEST_F(LeaderboardDialogTest, AnUnknownPlayerGetsADashPlaceFromTheProfileAndTheProfileLearnsWhatItLacks) {
    server.AddPlayers(3, 50);
    PlayerData::Ins().SetName("本地名");
    PlayerData::Ins().SetMaxPassCount(7);
    LeaderboardDialogView* view = Open(false);
    AnswerRequests();
    ASSERT_EQ(view->ShownRows().size(), 4u);
    EXPECT_EQ(view->ShownRows().back(), (RankData{-1, "me", "本地名", 7}));
    EXPECT_EQ(SelfBar("RankBg/RankNumber"), "-");

    // A profile without a name or best takes them from the answer.
    PlayerData::Ins().SetName(std::nullopt);
    PlayerData::Ins().SetMaxPassCount(0);
    // The values are errno, own rank, name, best and rows. With the profile's name unset and its
    // best at 0, both are filled from the answer, and the cached own record takes rank 9.
    RankDataServer::OnResponseList({0, 9, "服务器名", 33, {}});
    EXPECT_EQ(PlayerData::Ins().Name().value_or(""), "服务器名");
    EXPECT_EQ(PlayerData::Ins().MaxPassCount(), 33);
    EXPECT_EQ(RankDataCache::SelfRankData(), (RankData{9, "me", "服务器名", 33}));
}

TEST_F(LeaderboardDialogTest, AnErrorCodeOrAFailedRequestKeepsTheCachedRanking) {
    server.AddPlayers(5, 50);
    LeaderboardDialogView* view = Open(false);
    AnswerRequests();
    ASSERT_EQ(view->ShownRows().size(), 6u);

    // A non-zero errno in a well-formed answer is logged and the rest of it is dropped. DataList
    // holds the 5 ranked players only; the sixth shown row is the player's own.
    RankDataServer::OnResponseList({3, 1, "x", 1, {}});
    EXPECT_TRUE(HasError("请求失败,errno:3"));
    EXPECT_EQ(RankDataCache::DataList().size(), 5u);

    struct Case {
        FakeRankServer::Mode mode;
        const char* reason;
    };
    // Three ways to fail after the request was sent: a body that is not JSON, valid JSON with
    // ownRankId -7 below the lowest allowed -1, and an HTTP error status. Each has to log the
    // address and its own reason.
    for (const Case c : {Case{FakeRankServer::Mode::Garbage, "ResponseRankListData: not valid JSON"},
                         Case{FakeRankServer::Mode::BadValue, "ResponseRankListData.ownRankId: expected an integer from -1"},
                         Case{FakeRankServer::Mode::ServerError, "HTTP status 500"}}) {
        // Cleared on each pass so that HasError cannot match a message left by the case before.
        errors.clear();
        server.mode = c.mode;
        // The old dialog is closed and given frames to go, so that the new one sends its own
        // request and starts from the cache.
        UIManager::Ins().DisableSelf(view->UIContent);
        Frames(30);
        view = Open(false);
        AnswerRequests();
        EXPECT_TRUE(HasError("Post数据失败uri:embedded/tarn/queryRank\n")) << c.reason;
        EXPECT_TRUE(HasError(c.reason)) << (errors.empty() ? "" : errors.back());
        EXPECT_FALSE(MaskShown());
        EXPECT_TRUE(IsOpen<LeaderboardUIContent>());
        EXPECT_EQ(view->ShownRows().size(), 6u) << "still the cached ranking";
    }
}

TEST_F(LeaderboardDialogTest, AfterABattleTheBottomButtonsShowAndTheListFollowsEveryNewAnswer) {
    server.AddPlayers(2, 50);
    LeaderboardDialogView* view = Open(true);
    AnswerRequests();
    EXPECT_TRUE(ActiveAt("LeaderboardDialogView/Panel/Bottom"));
    ASSERT_EQ(view->ShownRows().size(), 3u);

    // The only row is the player's own, so nothing is appended and the count drops from 3 to 1
    // without reopening the dialog.
    RankDataServer::OnResponseList({0, 1, "新", 90, {{1, "me", "新", 90}}});
    EXPECT_EQ(view->ShownRows().size(), 1u) << "refilled on DataRankDataChangedEve";

    UIManager::Ins().DisableSelf(view->UIContent);
    Frames(30);
    // This answer has two rows, so a closed view that still listened would show 2 instead of 1.
    RankDataServer::OnResponseList({0, 1, "新", 90, {{1, "me", "新", 90}, {2, "p1", "玩家1", 49}}});
    EXPECT_EQ(view->ShownRows().size(), 1u) << "not listening once closed";
}

TEST_F(LeaderboardDialogTest, TheBackKeyClosesTheDialogOpenedFromHome) {
    Open(false);
    AnswerRequests();
    Frames(30);
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    Frames(30);
    EXPECT_FALSE(IsOpen<LeaderboardUIContent>());
}

}  // namespace
}  // namespace ranktest
