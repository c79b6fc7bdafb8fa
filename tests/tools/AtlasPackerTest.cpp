/*
 * Tests the packer by properties of its layouts instead of fixed positions. MixedSizes builds
 * repeatable sprite lists, Footprint and Gap turn placements into measurable boxes, and the
 * parameterised tests check margins, spacing and repeatability for several mixes. Separate tests
 * cover how well equal sprites fill a page and which inputs are refused.
 */
#include "tools/assetgen/AtlasPacker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace assetgen {
namespace {

// Deterministic pseudo-random sizes, so a failure reproduces.
std::vector<AtlasPacker::Item> MixedSizes(int count, uint32_t seed) {
    std::vector<AtlasPacker::Item> items;
    for (int i = 0; i < count; ++i) {
        // The unsigned arithmetic wraps modulo 2^32, which is well defined and gives the same
        // sequence on each platform. The shift drops the low bits, which repeat with short periods
        // in this kind of generator. Widths fall in 1 to 300 and heights in 1 to 200, so no sprite
        // is empty.
        seed = seed * 1664525u + 1013904223u;
        const int w = 1 + static_cast<int>((seed >> 8) % 300);
        seed = seed * 1664525u + 1013904223u;
        const int h = 1 + static_cast<int>((seed >> 8) % 200);
        items.push_back({"s" + std::to_string(i), w, h});
    }
    return items;
}

struct Box {
    int x0, y0, x1, y1;  // half-open
};

// The frame grown by its extrusion: what the page really holds of a sprite.
Box Footprint(const AtlasPacker::Placement& p, int extrude) {
    return {p.x - extrude, p.y - extrude, p.x + p.width + extrude, p.y + p.height + extrude};
}

// Gap between two boxes along the axis that separates them (negative when they overlap).
int Gap(const Box& a, const Box& b) {
    // At most one difference per axis is positive. With a spanning 0 to 10 and b 14 to 20, the two
    // are 4 and -20, so gx is 4; touching boxes give 0. Taking the larger of gx and gy is right
    // because separation along one axis is enough to keep boxes apart.
    const int gx = std::max(b.x0 - a.x1, a.x0 - b.x1);
    const int gy = std::max(b.y0 - a.y1, a.y0 - b.y1);
    return std::max(gx, gy);
}

struct Case {
    int count;
    uint32_t seed;
    int padding;
    int extrude;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.count << " sprites (seed " << c.seed << "), padding " << c.padding << ", extrude " << c.extrude;
}

class AtlasPackerLayouts : public ::testing::TestWithParam<Case> {};

TEST_P(AtlasPackerLayouts, FramesNeverOverlapAndKeepTheirPadding) {
    const Case c = GetParam();
    const auto items = MixedSizes(c.count, c.seed);
    const auto layout = AtlasPacker::Pack(items, c.padding, c.extrude);
    ASSERT_TRUE(layout.ok()) << layout.error();
    const auto& placed = layout.value().placements;
    // Must stop the test on a mismatch, because the loop indexes both lists together: placement i
    // belongs to item i, in input order.
    ASSERT_EQ(placed.size(), items.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].width, items[i].width);
        EXPECT_EQ(placed[i].height, items[i].height);
        const Box a = Footprint(placed[i], c.extrude);
        // Inside the page with a padding margin on every side.
        EXPECT_GE(a.x0, c.padding) << items[i].name;
        EXPECT_GE(a.y0, c.padding) << items[i].name;
        EXPECT_LE(a.x1, layout.value().width - c.padding) << items[i].name;
        EXPECT_LE(a.y1, layout.value().height - c.padding) << items[i].name;
        // Starting at i + 1 visits each pair once and never compares a sprite with itself.
        for (size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_GE(Gap(a, Footprint(placed[j], c.extrude)), c.padding) << items[i].name << " vs " << items[j].name;
        }
    }
}

TEST_P(AtlasPackerLayouts, SameInputGivesSameLayout) {
    const Case c = GetParam();
    const auto items = MixedSizes(c.count, c.seed);
    const auto first = AtlasPacker::Pack(items, c.padding, c.extrude);
    const auto second = AtlasPacker::Pack(items, c.padding, c.extrude);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.value().width, second.value().width);
    EXPECT_EQ(first.value().height, second.value().height);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(first.value().placements[i].x, second.value().placements[i].x);
        EXPECT_EQ(first.value().placements[i].y, second.value().placements[i].y);
    }
}

// Values are count, seed, padding, extrude. The mixes include a single sprite and one with no
// padding or extrusion, where footprints may touch but not overlap.
INSTANTIATE_TEST_SUITE_P(Mixes, AtlasPackerLayouts,
                         ::testing::Values(Case{1, 1, 2, 2}, Case{12, 7, 2, 2}, Case{60, 42, 2, 2}, Case{150, 3, 2, 1},
                                           Case{40, 9, 0, 0}, Case{40, 11, 5, 3}));

TEST(AtlasPacker, EqualSpritesUseThePageWell) {
    // 100 icons of 128 px: the page should be close to square and mostly used.
    std::vector<AtlasPacker::Item> items;
    for (int i = 0; i < 100; ++i) items.push_back({"icon" + std::to_string(i), 128, 128});
    const auto layout = AtlasPacker::Pack(items, 2, 2);
    ASSERT_TRUE(layout.ok());
    // Each icon takes 128 + 2 * 2 pixels of extrusion + 2 of padding = 134 per side. The padding
    // between neighbours is counted once, so the page's outer margin adds a little unused area.
    const double used = 100.0 * 134 * 134;
    const double page = static_cast<double>(layout.value().width) * layout.value().height;
    EXPECT_GT(used / page, 0.85);
    EXPECT_LT(std::max(layout.value().width, layout.value().height),
              2 * std::min(layout.value().width, layout.value().height));
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
    // The sprite alone is as wide as the limit, so its extrusion and padding push it over. The
    // next case is refused for its zero width.
    EXPECT_FALSE(AtlasPacker::Pack({{"huge", AtlasPacker::kMaxSide, 10}}, 2, 2).ok());
    EXPECT_FALSE(AtlasPacker::Pack({{"empty", 0, 10}}, 2, 2).ok());
    std::vector<AtlasPacker::Item> many;
    // Any one of these would fit, but together they need 40,000,000 pixels, while a 4096 by 4096
    // page holds 16,777,216. The error has to mention that limit.
    for (int i = 0; i < 40; ++i) many.push_back({"big" + std::to_string(i), 1000, 1000});
    const auto layout = AtlasPacker::Pack(many, 2, 2);
    ASSERT_FALSE(layout.ok());
    EXPECT_NE(layout.error().find("4096"), std::string::npos) << layout.error();
}

}  // namespace
}  // namespace assetgen
