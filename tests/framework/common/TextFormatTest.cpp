/*
 * Pins down the text formatter's rules for placeholders, padding and the display of values. A
 * table of format strings runs against the same two arguments, and separate tests cover character
 * width, number and bool output, and calls without arguments.
 */
#include "framework/common/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct FormatCase {
    const char* format;
    const char* expected;
};

class TextFormatCases : public ::testing::TestWithParam<FormatCase> {};

// Two arguments throughout: "ab" and 7.
TEST_P(TextFormatCases, FormatsLikeTheGameTexts) {
    const FormatCase& c = GetParam();
    // The format string is added to the failure message, so a failing row can be told from the
    // others.
    EXPECT_EQ(TextFormat::Format(c.format, "ab", 7), c.expected) << c.format;
}

// A positive width pads on the left and a negative one on the right: "ab" in width 5 gets three
// spaces. The trailing bar makes padding at the end visible. Whatever does not parse as a
// placeholder is copied unchanged instead of raising an error.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, TextFormatCases,
    ::testing::Values(FormatCase{"{0} and {1}", "ab and 7"},
                      FormatCase{"{1}{0}{1}", "7ab7"},                 // any order, repeated
                      FormatCase{"{{0}} is {0}", "{0} is ab"},          // escaped braces
                      FormatCase{"}}{{", "}{"},
                      FormatCase{"{0,5}|", "   ab|"},                   // right-aligned
                      FormatCase{"{0,-5}|", "ab   |"},                  // left-aligned
                      FormatCase{"{0, 4 }|", "  ab|"},                  // spaces around the width
                      FormatCase{"{0,1}|", "ab|"},                      // narrower than the text
                      FormatCase{"{1:T}", "7"},                         // format part ignored
                      FormatCase{"{1,3:D}", "  7"},
                      FormatCase{"[{2}]", "[{2}]"},                     // no such argument: kept
                      FormatCase{"{x} {-1} {} {0", "{x} {-1} {} {0"},   // not placeholders: kept
                      FormatCase{"{0,5x}", "{0,5x}"},                   // broken width: kept
                      FormatCase{"{0,99999999}", "{0,99999999}"},       // absurd width: kept
                      FormatCase{"", ""}));

TEST(TextFormat, AlignmentCountsCharactersNotBytes) {
    // Two characters in width 4 leave two spaces. Counted as UTF-8 bytes the text would be six
    // long and get no padding.
    EXPECT_EQ(TextFormat::Format("{0,4}|", "符文"), "  符文|");
    EXPECT_EQ(TextFormat::Format("{0,-3}|", "😀"), "😀 |");  // outside the basic plane: two units
}

TEST(TextFormat, DisplaysValuesAsTheGameShowsThem) {
    EXPECT_EQ(TextFormat::Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(TextFormat::Format("{0} {1} {2}", 0.5f, 2.0f, 0.1), "0.5 2 0.1");
    EXPECT_EQ(TextFormat::Format("{0}", 1.1f), "1.1");  // shortest float text, not 1.10000002
    // A uint8_t must print as the number 200, not as a character, whereas char arguments print as
    // characters.
    EXPECT_EQ(TextFormat::Format("{0} {1}", INT64_C(-9000000000), static_cast<uint8_t>(200)),
              "-9000000000 200");
    EXPECT_EQ(TextFormat::Format("{0}{1}{0}", ':', 'x'), ":x:");
    EXPECT_EQ(TextFormat::Format("{0}", std::string("text")), "text");
}

TEST(TextFormat, WithoutArgumentsEveryPlaceholderIsKept) {
    EXPECT_EQ(TextFormat::Format("[T:{0}]"), "[T:{0}]");
}

}  // namespace
