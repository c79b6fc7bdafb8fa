/*
 * Checks which cells of the 4 by 4 grid each range type covers, with and without a source cell. A
 * helper asks the range test about all 16 cells and collects the hits, so a case compares the
 * whole covered area and notices extra cells as well as missing ones. Cells are written as (x, y)
 * pairs.
 */
#include "core/rune/RuneRange.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/LogCapture.h"

namespace {

using ConfigData::Conf_EffectRangeType_Enum;
using Cells = std::set<std::pair<int, int>>;

// Sets make the result independent of the scan order, and cells outside the grid are not asked
// about, so a cross at a corner simply comes out smaller.
Cells CellsInRange(std::optional<RuneCell> source, Conf_EffectRangeType_Enum range) {
    Cells cells;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (RuneRange::IsInRange(source, RuneCell{x, y}, range)) cells.insert({x, y});
    return cells;
}

Cells AllCells() {
    Cells cells;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) cells.insert({x, y});
    return cells;
}

// The four cells whose x and y are both 1 or 2. The edge below is whatever remains, 16 - 4 = 12
// cells, so the two areas cannot overlap.
const Cells kCentre = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};

Cells Edge() {
    Cells cells = AllCells();
    for (const auto& cell : kCentre) cells.erase(cell);
    return cells;
}

// An empty source stands for a range test that has no rune as its origin.
struct RangeCase {
    const char* name;
    std::optional<RuneCell> source;
    Conf_EffectRangeType_Enum range;
    Cells expected;
};

// Ranges measured from a source cover the whole grid when there is none, ONE included, while the
// centre and edge ranges ignore the source in both situations. A row means equal x and a column
// equal y: from (2, 1) the row is (2, 0) to (2, 3) and the column (0, 1) to (3, 1). The value 0
// restricts nothing.
TEST(RuneRangeTest, EveryRangeWithAndWithoutSource) {
    const std::vector<RangeCase> cases = {
        {"ALL corner", RuneCell{0, 0}, Conf_EffectRangeType_Enum::ALL, AllCells()},
        {"ONE corner", RuneCell{0, 0}, Conf_EffectRangeType_Enum::ONE, {{0, 0}}},
        {"CROSS corner", RuneCell{0, 0}, Conf_EffectRangeType_Enum::CROSS, {{0, 0}, {1, 0}, {0, 1}}},
        {"CROSS inner", RuneCell{1, 2}, Conf_EffectRangeType_Enum::CROSS, {{1, 2}, {0, 2}, {2, 2}, {1, 1}, {1, 3}}},
        {"CIRCLE corner", RuneCell{0, 0}, Conf_EffectRangeType_Enum::CIRCLE_CONTAINS_ME, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"CIRCLE inner", RuneCell{2, 1}, Conf_EffectRangeType_Enum::CIRCLE_CONTAINS_ME,
         {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"CENTER_4 any source", RuneCell{0, 0}, Conf_EffectRangeType_Enum::CENTER_4, kCentre},
        {"EDGE_CIRCLE any source", RuneCell{1, 1}, Conf_EffectRangeType_Enum::EDGE_CIRCLE, Edge()},
        {"SELF_ROW is same x", RuneCell{0, 0}, Conf_EffectRangeType_Enum::SELF_ROW, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"SELF_COLUMN is same y", RuneCell{0, 0}, Conf_EffectRangeType_Enum::SELF_COLUMN, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"0 means no restriction", RuneCell{0, 0}, static_cast<Conf_EffectRangeType_Enum>(0), AllCells()},
        {"ONE inner", RuneCell{2, 1}, Conf_EffectRangeType_Enum::ONE, {{2, 1}}},
        {"CROSS far corner", RuneCell{3, 3}, Conf_EffectRangeType_Enum::CROSS, {{3, 3}, {2, 3}, {3, 2}}},
        {"CIRCLE edge", RuneCell{3, 1}, Conf_EffectRangeType_Enum::CIRCLE_CONTAINS_ME,
         {{2, 0}, {3, 0}, {2, 1}, {3, 1}, {2, 2}, {3, 2}}},
        {"SELF_ROW inner", RuneCell{2, 1}, Conf_EffectRangeType_Enum::SELF_ROW, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {"SELF_COLUMN inner", RuneCell{2, 1}, Conf_EffectRangeType_Enum::SELF_COLUMN, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"CENTER_4 from the centre", RuneCell{2, 2}, Conf_EffectRangeType_Enum::CENTER_4, kCentre},
        {"EDGE_CIRCLE from the edge", RuneCell{0, 3}, Conf_EffectRangeType_Enum::EDGE_CIRCLE, Edge()},

        {"no source ALL", std::nullopt, Conf_EffectRangeType_Enum::ALL, AllCells()},
        {"no source ONE", std::nullopt, Conf_EffectRangeType_Enum::ONE, AllCells()},
        {"no source CROSS", std::nullopt, Conf_EffectRangeType_Enum::CROSS, AllCells()},
        {"no source CIRCLE", std::nullopt, Conf_EffectRangeType_Enum::CIRCLE_CONTAINS_ME, AllCells()},
        {"no source CENTER_4", std::nullopt, Conf_EffectRangeType_Enum::CENTER_4, kCentre},
        {"no source EDGE_CIRCLE", std::nullopt, Conf_EffectRangeType_Enum::EDGE_CIRCLE, Edge()},
        {"no source SELF_ROW", std::nullopt, Conf_EffectRangeType_Enum::SELF_ROW, AllCells()},
        {"no source SELF_COLUMN", std::nullopt, Conf_EffectRangeType_Enum::SELF_COLUMN, AllCells()},
        {"no source 0", std::nullopt, static_cast<Conf_EffectRangeType_Enum>(0), AllCells()},
    };
    // The case name is printed on failure, because the sets alone do not tell which range was
    // tested.
    for (const RangeCase& c : cases) EXPECT_EQ(CellsInRange(c.source, c.range), c.expected) << c.name;
}

// Unknown values must not fall back to the whole grid, not even without a source, where most
// ranges do cover it.
TEST(RuneRangeTest, ValueOutsideTheSetIsAnErrorAndFalse) {
    for (int value : {9, -1, 100}) {
        // Created inside the loop so that each value starts with an empty log.
        LogCapture log;
        EXPECT_EQ(CellsInRange(RuneCell{1, 1}, static_cast<Conf_EffectRangeType_Enum>(value)), Cells{}) << value;
        EXPECT_EQ(CellsInRange(std::nullopt, static_cast<Conf_EffectRangeType_Enum>(value)), Cells{}) << value;
        // Each of the two calls above asks about 16 cells and each question logs one error, so 2 *
        // 16 = 32.
        EXPECT_EQ(log.Errors(), 32) << value;
    }
}

}  // namespace
