// The screenshot comparison: what counts as the same picture, what does not, and the difference
// picture that shows where.

#include <gtest/gtest.h>

#include "engine/render/ImageDiff.h"

namespace engine {
namespace {

TEST(ImageDiffTest, ToleratesSmallChannelNoiseButNotChangedPixels) {
    const RgbaImage expected(100, 100, 0x336699FF);
    RgbaImage actual = expected;
    actual.MutableAt(10, 10)[0] += 2;  // rounding noise
    // A channel may be off by 2 before its pixel counts as different, and the second number limits
    // the share of such pixels. At 100 x 100 the limit is 10000 * 0.0005 = 5 pixels, and the +2 at
    // (10, 10) uses up none of it.
    const ImageTolerance tolerance{2, 0.0005};
    ImageDiffResult result = ImageDiff::Compare(actual, expected, tolerance);
    EXPECT_TRUE(result.matches);
    EXPECT_EQ(result.differingPixels, 0);
    EXPECT_EQ(result.maxChannelDifference, 2);

    actual.MutableAt(20, 30)[3] = 0;  // alpha counts too
    result = ImageDiff::Compare(actual, expected, tolerance);
    EXPECT_EQ(result.differingPixels, 1);
    EXPECT_TRUE(result.matches) << "1 of 10000 is within 0.05%";

    // Five more pixels join the one with changed alpha: 6 / 10000 = 0.0006 is above 0.0005, so the
    // match now fails on the count.
    for (int x = 0; x < 5; ++x) actual.MutableAt(x, 50)[1] = 0;
    result = ImageDiff::Compare(actual, expected, tolerance);
    EXPECT_EQ(result.differingPixels, 6);
    EXPECT_FALSE(result.matches);
    EXPECT_NE(result.Describe().find("6 of 10000"), std::string::npos) << result.Describe();
}

TEST(ImageDiffTest, DifferentSizesNeverMatch) {
    // This tolerance would accept any pixel values, and both pictures hold 200 pixels, so only the
    // check of width and height can make the comparison fail.
    const ImageDiffResult result = ImageDiff::Compare(RgbaImage(10, 20), RgbaImage(20, 10), {255, 1.0});
    EXPECT_FALSE(result.sameSize);
    EXPECT_FALSE(result.matches);
    EXPECT_TRUE(ImageDiff::DiffImage(RgbaImage(10, 20), RgbaImage(20, 10), 0).Empty());
}

TEST(ImageDiffTest, DiffImageMarksDifferingPixelsRed) {
    const RgbaImage expected(4, 4, 0xC0C0C0FF);
    RgbaImage actual = expected;
    actual.MutableAt(1, 2)[2] = 0;
    const RgbaImage diff = ImageDiff::DiffImage(actual, expected, 2);
    ASSERT_EQ(diff.width, 4);
    const std::uint8_t* marked = diff.At(1, 2);
    EXPECT_EQ(marked[0], 255);
    EXPECT_EQ(marked[1], 0);
    const std::uint8_t* same = diff.At(0, 0);
    // Equal red and green show a neutral pixel, unlike the red mark at (1, 2).
    EXPECT_EQ(same[0], same[1]);
    EXPECT_LT(same[0], 0xC0) << "matching pixels are dimmed";
}

}  // namespace
}  // namespace engine
