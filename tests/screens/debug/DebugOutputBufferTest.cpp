// The lines of one debug console pane: collapsing runs, the line limit with its one-line lag on
// screen, the 16000-character cut, and the display switch.

#include "debug/DebugOutputBuffer.h"

#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvel::DebugOutputBuffer;

std::string Full(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "->" + line + "\n";
    return text;
}

TEST(DebugOutputBuffer, EqualLinesInARowCollapseIntoOneCountedEntryAndShowInFullWhenExpanded) {
    DebugOutputBuffer pane;
    pane.Output("first");
    for (int i = 0; i < 10; ++i) pane.Output("same");
    pane.Output("first");
    EXPECT_EQ(pane.BuildText(), "->first\n-><b>(10x)</b> same\n->first\n");
    EXPECT_EQ(pane.LineCount(), 12);

    pane.SetCollapse(false);
    std::vector<std::string> expected{"first"};
    expected.insert(expected.end(), 10, "same");
    expected.push_back("first");
    EXPECT_EQ(pane.BuildText(), Full(expected));
    EXPECT_EQ(pane.Lines(), expected);
}

TEST(DebugOutputBuffer, TheFortyFirstLineDropsTheFirstAndTheScreenCatchesUpWithTheNextLine) {
    DebugOutputBuffer pane;
    pane.SetCollapse(false);
    std::vector<std::string> lines;
    for (int i = 1; i <= 41; ++i) {
        lines.push_back("line " + std::to_string(i));
        pane.Output(lines.back());
    }
    ASSERT_EQ(pane.LineCount(), 40);
    EXPECT_EQ(pane.Lines().front(), "line 2");
    // The text was built before the drop: it still shows line 1.
    EXPECT_EQ(pane.BuildText(), Full(lines));

    pane.Output("line 42");
    lines.push_back("line 42");
    EXPECT_EQ(pane.Lines().front(), "line 3");
    EXPECT_EQ(pane.BuildText(), Full(std::vector<std::string>(lines.begin() + 1, lines.end())));
}

TEST(DebugOutputBuffer, ADroppedLineEqualToTheNextStaysInItsCollapsedRunOnScreen) {
    DebugOutputBuffer pane(2);
    pane.Output("a");
    pane.Output("a");
    pane.Output("b");
    EXPECT_EQ(pane.Lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pane.BuildText(), "-><b>(2x)</b> a\n->b\n");
}

TEST(DebugOutputBuffer, TextBeyondSixteenThousandCharactersKeepsItsEndAndDropsTheOldestLine) {
    DebugOutputBuffer pane;
    pane.SetCollapse(false);
    // 8 lines of 2000 Chinese characters: each entry is 2003 characters, so the eighth passes 16000.
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i) {
        std::string line;
        for (int c = 0; c < 2000; ++c) line += i % 2 ? "符" : "文";
        lines.push_back(line);
        pane.Output(line);
    }
    EXPECT_EQ(pane.LineCount(), 7);
    const std::string text = pane.BuildText();
    const std::string all = Full(lines);
    // 16024 characters in all: the first 24 are cut, "->" and 22 characters of 3 bytes each.
    EXPECT_EQ(engine::Utf8::Utf16Length(text), 16000);
    EXPECT_TRUE(text == all.substr(2 + 22 * 3));

    // An empty line adds nothing but lets the screen catch up.
    pane.Output("");
    EXPECT_EQ(pane.LineCount(), 7);
    EXPECT_TRUE(pane.BuildText() == Full(std::vector<std::string>(lines.begin() + 1, lines.end())));
}

TEST(DebugOutputBuffer, ClearEmptiesLinesAndTextAndEveryChangeIsANewRevision) {
    DebugOutputBuffer pane;
    const auto start = pane.Revision();
    pane.Output("x");
    EXPECT_GT(pane.Revision(), start);
    const auto afterOutput = pane.Revision();
    pane.Clear();
    EXPECT_GT(pane.Revision(), afterOutput);
    EXPECT_EQ(pane.LineCount(), 0);
    EXPECT_EQ(pane.BuildText(), "");
}

}  // namespace
