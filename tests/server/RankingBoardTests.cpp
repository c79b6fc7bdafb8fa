// Planning a batch of submissions: each one sees the effects of those before it, and the board
// itself only changes when the plan is applied.

#include <gtest/gtest.h>

#include "server/ranking/RankingBoard.h"

using Ranking::RankingBoard;

namespace {

TEST(RankingBoardTest, ABatchIsPlannedInOrderWithoutTouchingTheBoard) {
    RankingBoard board;
    board.Apply("old", "老", 8, 1);
    const std::vector<RankingBoard::Submission> batch = {
        {"a", "x", 5},   // new record
        {"b", "x", 6},   // x belongs to a now
        {"a", "y", 5},   // a renames, freeing x
        {"b", "x", 6},   // now free
        {"old", "y", 9}, // y belongs to a
        {"a", "y", 3},   // lower: nothing changes
        {"a", "y", 9},   // rises: a new arrival after b's
        {"old", "老", 8},// already exactly this
    };
    const std::vector<RankingBoard::Change> plan = board.Plan(batch);
    ASSERT_EQ(plan.size(), batch.size());
    const auto expect = [&](std::size_t i, bool taken, bool changes, int best, std::int64_t reached) {
        EXPECT_EQ(plan[i].nameTaken, taken) << i;
        EXPECT_EQ(plan[i].changes, changes) << i;
        if (!taken) {
            EXPECT_EQ(plan[i].best, best) << i;
            EXPECT_EQ(plan[i].reached, reached) << i;
        }
    };
    expect(0, false, true, 5, 2);
    expect(1, true, false, 0, 0);
    expect(2, false, true, 5, 2);
    expect(3, false, true, 6, 3);
    expect(4, true, false, 0, 0);
    expect(5, false, false, 5, 2);
    expect(6, false, true, 9, 4);
    expect(7, false, false, 8, 1);
    EXPECT_EQ(board.Size(), 1u);

    for (std::size_t i = 0; i < batch.size(); ++i)
        if (plan[i].changes) board.Apply(batch[i].deviceId, batch[i].name, plan[i].best, plan[i].reached);
    EXPECT_EQ(board.Top(10), (std::vector<Ranking::PlayerRecord>{{"a", "y", 9}, {"old", "老", 8}, {"b", "x", 6}}));
    EXPECT_EQ(board.PlaceOf(*board.Find("b")), 3);
}

}  // namespace
