// Text spacing effects on a text's glyph quads: letter spacing keeping each line's anchor
// (left, centre, right), and full justification with its gap, first and last characters.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/widgets/UiTestSupport.h"
#include "support/LogCapture.h"
#include "widgets/AlignAtBothEnd.h"
#include "widgets/TextSpacing.h"

namespace {

using engine::Mesh;
using engine::TextAnchor;

// The tests copy a text's vertices, attach a modifier, and compare the rebuilt mesh with the copy
// quad by quad. Expected values are thus shifts, independent of the glyphs' own shapes.
class TextSpacingTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so nothing is measured with a
        // missing font.
        if (!FontsInstalled()) GTEST_SKIP() << "Noto Sans CJK is not installed";
    }
    engine::Text& MakeText(std::string_view content, float width, int fontSize) {
        engine::Text& text = Place("Text", {0, 0, width, 400}).AddComponent<engine::Text>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
    // Left x of every quad.
    static std::vector<float> QuadLefts(const Mesh& mesh) {
        std::vector<float> xs;
        // Each quad has four consecutive vertices, so quad q starts at vertex 4 * q.
        for (int q = 0; q < mesh.QuadCount(); ++q) xs.push_back(mesh.Vertex(4 * q).position.x);
        return xs;
    }
    // How far each quad moved (all four corners must move together).
    static std::vector<float> Shifts(const std::vector<engine::UIVertex>& before, const Mesh& after) {
        // The copy needs at least as many vertices as the mesh, because both are read at the same
        // index. Comparing the other three corners with the first catches a glyph that was
        // stretched instead of moved.
        std::vector<float> shifts;
        for (int q = 0; q < after.QuadCount(); ++q) {
            const float shift = after.Vertex(4 * q).position.x - before[static_cast<std::size_t>(4 * q)].position.x;
            for (int c = 1; c < 4; ++c) {
                EXPECT_NEAR(after.Vertex(4 * q + c).position.x - before[static_cast<std::size_t>(4 * q + c)].position.x, shift, 1e-3);
            }
            shifts.push_back(shift);
        }
        return shifts;
    }
    static void ExpectShifts(const std::vector<float>& actual, const std::vector<float>& expected) {
        // ASSERT leaves the helper on a size mismatch, before the loop could index past the
        // shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << "character " << i;
    }
};

TEST_F(TextSpacingTest, SpacingMovesCharactersAndKeepsTheAlignedEnd) {
    struct Case {
        TextAnchor alignment;
        std::vector<float> shifts;
    };
    // Spacing 2 on four characters adds 6 units in total. Left alignment moves character i by 2 *
    // i; centring takes half the total, 3, off each shift, and right alignment takes off all 6, so
    // the last character stays put.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 2, 4, 6}},
        {TextAnchor::MiddleCenter, {-3, -1, 1, 3}},
        {TextAnchor::LowerRight, {-6, -4, -2, 0}},
    };
    for (const Case& c : cases) {
        engine::Text& text = MakeText("一二三四", 800, 40);
        text.SetAlignment(c.alignment);
        // A copy, not a reference: the mesh is read again after the modifier is attached, and the
        // old positions must survive that.
        const std::vector<engine::UIVertex> before = text.GetMesh().Vertices();
        TextSpacing& spacing = text.GetNode().AddComponent<TextSpacing>();
        spacing.SetSpacing(2);
        ExpectShifts(Shifts(before, text.GetMesh()), c.shifts);
        engine::Node::Destroy(text.GetNode());
        runtime.StepHeadless();
    }
}

TEST_F(TextSpacingTest, EachLineStartsAgainAtItsFirstCharacter) {
    engine::Text& text = MakeText("一二\n三四五", 800, 40);
    const std::vector<engine::UIVertex> before = text.GetMesh().Vertices();
    text.GetNode().AddComponent<TextSpacing>().SetSpacing(3);
    // The line break has no quad, so five shifts come back for six characters. The third character
    // counts from 0 again as the first of its line.
    ExpectShifts(Shifts(before, text.GetMesh()), {0, 3, 0, 3, 6});
}

TEST_F(TextSpacingTest, JustifyingFillsTheWidthKeepingTheFirstCharacter) {
    engine::Text& text = MakeText("一二三四五六七八", 200, 20);
    const std::vector<engine::UIVertex> before = text.GetMesh().Vertices();
    AlignAtBothEnd& justify = text.GetNode().AddComponent<AlignAtBothEnd>();
    text.SetVerticesDirty();
    const std::vector<float> shifts = Shifts(before, text.GetMesh());
    // Eight characters of 20 take 160 of the 200 units; the remaining 40 are shared among 7 gaps,
    // about 5.71 each. The last character has all 7 gaps before it, hence its shift of 40.
    const float gap = (200.0f - 8 * 20) / 7;
    EXPECT_NEAR(justify._textSpacing, gap, 1e-4);
    EXPECT_EQ(justify.SingleWorldWidth, 20);
    EXPECT_FLOAT_EQ(justify.textWidth, 200);
    ASSERT_EQ(shifts.size(), 8u);
    EXPECT_NEAR(shifts.front(), 0, 1e-4);
    EXPECT_NEAR(shifts.back(), 40, 1e-3);
    for (std::size_t i = 0; i < shifts.size(); ++i) EXPECT_NEAR(shifts[i], gap * static_cast<float>(i), 1e-3);
    // The justified line ends at the right edge.
    EXPECT_NEAR(QuadLefts(text.GetMesh()).back() - QuadLefts(text.GetMesh()).front(), 180, 2);
}

TEST_F(TextSpacingTest, JustifyLeavesSingleCharactersAndATrailingSpaceAlone) {
    engine::Text& text = MakeText("一\n二三 ", 200, 20);
    const std::vector<engine::UIVertex> before = text.GetMesh().Vertices();
    AlignAtBothEnd& justify = text.GetNode().AddComponent<AlignAtBothEnd>();
    // Set before the vertices are marked dirty, so that the rebuild below already uses it.
    justify.ignoreLastSpace = true;
    text.SetVerticesDirty();
    // Line 1: one character, never moved. Line 2: "二三 " — one gap; the space takes none.
    const float gap = (200.0f - 3 * 20) / 1;
    // The trailing space has a quad and its 20 units still count as used, so the gap is 140. It
    // moves along with the character before it instead of getting a gap of its own.
    ExpectShifts(Shifts(before, text.GetMesh()), {0, 0, gap, gap});
}

TEST_F(TextSpacingTest, WithoutATextTheModifiersLogAndLeaveTheMeshAlone) {
    engine::Node& node = Box("Plain", {0, 0, 100, 100});
    node.AddComponent<TextSpacing>();
    node.AddComponent<AlignAtBothEnd>();
    // Capturing starts after both components are added, so the two errors counted come from
    // building the mesh, one for each modifier.
    LogCapture capture;
    const Mesh& mesh = node.GetComponent<engine::Graphic>()->GetMesh();
    EXPECT_EQ(mesh.Vertex(0).position, (engine::Vector2{0, 100}));
    const auto errors = capture.OfLevel(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "Missing Text component");
}

}  // namespace
