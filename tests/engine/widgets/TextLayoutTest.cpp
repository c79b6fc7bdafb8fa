// Text layout and mesh: one quad per shown character in TL, TR, BR, BL order, wrapping of CJK and
// Latin text, the nine alignments, truncation, best fit, rich-text colours and bold, newlines.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/GlyphCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/widgets/UiTestSupport.h"

namespace engine {
namespace {

class TextLayoutTest : public testing::UiTest {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test here measures text
        // with a missing regular or bold font.
        if (!FontsInstalled()) GTEST_SKIP() << "Noto Sans CJK is not installed";
    }
    // The default size of 50 makes an ideograph 50 wide, which lets the tests work out line widths
    // by hand.
    Text& MakeText(std::string_view content, Rect rect, int fontSize = 50) {
        Node& node = Place("Text", rect);
        Text& text = node.AddComponent<Text>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
    static std::vector<int> LineOfEachQuad(const TextLayout& layout) {
        std::vector<int> lines;
        for (const TextGlyphQuad& quad : layout.quads) lines.push_back(quad.line);
        return lines;
    }
    // Display characters of each line.
    static std::vector<std::string> LineTexts(const TextLayout& layout) {
        // firstChar and endChar count code points, not bytes, so the text is decoded before it is
        // sliced. endChar is one past the line's last character.
        const std::vector<char32_t> chars = Utf8::Decode(layout.displayText);
        std::vector<std::string> texts;
        for (const TextLine& line : layout.lines) {
            texts.push_back(Utf8::Encode(std::vector<char32_t>(chars.begin() + line.firstChar, chars.begin() + line.endChar)));
        }
        return texts;
    }
};

TEST_F(TextLayoutTest, EveryShownCharacterButBreaksIsOneQuadWithCornersInOrder) {
    Text& text = MakeText("ab 中\n文\r\n\tx", {0, 0, 1000, 400});
    const Mesh& mesh = text.GetMesh();
    const TextLayout& layout = text.Layout();
    // a, b, space, 中, 文, x: line feed, carriage return and tab make no quad.
    ASSERT_EQ(layout.quads.size(), 6u);
    EXPECT_EQ(mesh.QuadCount(), 6);
    // Indices count every character, including those without a quad: the line feed is 4, the
    // carriage return 6, the second line feed 7 and the tab 8, so 文 is 5 and x is 9.
    const std::vector<int> expectedChars{0, 1, 2, 3, 5, 9};
    for (std::size_t k = 0; k < layout.quads.size(); ++k) EXPECT_EQ(layout.quads[k].charIndex, expectedChars[k]) << k;
    EXPECT_EQ(LineOfEachQuad(layout), (std::vector<int>{0, 0, 0, 0, 1, 2}));
    // Vertices come in fours per quad, and y grows upwards, so the top corners have the larger y.
    // The space is checked too: its quad must have a real width and height.
    for (int q = 0; q < mesh.QuadCount(); ++q) {
        const Vector2 tl = mesh.Vertex(4 * q).position, tr = mesh.Vertex(4 * q + 1).position;
        const Vector2 br = mesh.Vertex(4 * q + 2).position, bl = mesh.Vertex(4 * q + 3).position;
        EXPECT_LT(tl.x, tr.x) << q;
        EXPECT_FLOAT_EQ(tl.y, tr.y) << q;
        EXPECT_GT(tl.y, bl.y) << q;
        EXPECT_FLOAT_EQ(br.x, tr.x) << q;
        EXPECT_FLOAT_EQ(bl.x, tl.x) << q;
        for (int c = 0; c < 4; ++c) {
            const Vector2 uv = mesh.Vertex(4 * q + c).uv;
            EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
        }
    }
    ASSERT_NE(text.MainTexture(), nullptr);
    EXPECT_EQ(text.MainTexture()->Width(), FontLibrary::kPageSize);
    // Later lines sit lower; the tab advanced the pen before "x".
    EXPECT_GT(layout.lines[0].baseline, layout.lines[1].baseline);
    // Index 5 is the x; it is the first quad of its line, so only the tab can have pushed it away
    // from the line's left edge.
    EXPECT_GT(layout.quads[5].box.x, layout.lines[2].left);
}

TEST_F(TextLayoutTest, ChineseWrapsAtAnyCharacterButKeepsClosingPunctuationOffTheLineStart) {
    // Ideographs are one em wide: three of size 50 fit in 160.
    Text& text = MakeText("一二三四五六七", {0, 0, 160, 1000});
    EXPECT_EQ(LineTexts(text.Layout()), (std::vector<std::string>{"一二三", "四五六", "七"}));
    EXPECT_FLOAT_EQ(text.Layout().quads[1].box.width, 50);

    // Filling the line greedily would give 一二三 and then a line starting with the comma. 三 moves
    // down with it instead, and 三，四 still fits as 3 * 50 = 150.
    text.SetText("一二三，四");
    EXPECT_EQ(LineTexts(text.Layout()), (std::vector<std::string>{"一二", "三，四"})) << "a comma never starts a line";
    // Here 一二「 would fit in 160, but the bracket has to stay with the character it opens.
    text.SetText("一二「三四");
    EXPECT_EQ(LineTexts(text.Layout()), (std::vector<std::string>{"一二", "「三四"})) << "an opening bracket never ends a line";
}

TEST_F(TextLayoutTest, LatinWrapsBetweenWordsAndBreaksOverlongWords) {
    Text& text = MakeText("hello world again", {0, 0, 1000, 1000}, 40);
    const float full = text.PreferredWidth();
    // Measuring replaces the component's text, so the full sentence is set again before the
    // wrapping is checked.
    const float helloWorld = [&] {
        text.SetText("hello world");
        return text.PreferredWidth();
    }();
    text.SetText("hello world again");
    // A width halfway between the two measurements holds "hello world" but not the third word,
    // whatever the font's exact advances are.
    text.GetNode().Rect().SetSizeDelta({(helloWorld + full) / 2, 1000});
    EXPECT_EQ(LineTexts(text.Layout()), (std::vector<std::string>{"hello world ", "again"}));
    // The trailing space does not count for the line's width.
    EXPECT_NEAR(text.Layout().lines[0].width, helloWorld, 0.01f);

    text.SetText("abcdefghijklmnop");
    // A quarter of the sentence's width is too narrow for this single word of sixteen letters.
    // With no space to wrap at, it has to be broken inside, and no piece may exceed the box.
    text.GetNode().Rect().SetSizeDelta({full / 4, 1000});
    const TextLayout& broken = text.Layout();
    EXPECT_GT(broken.lines.size(), 1u);
    for (const TextLine& line : broken.lines) EXPECT_LE(line.width, full / 4 + 0.01f);

    // The rectangle stays as narrow as before, so the single line comes from the overflow mode
    // alone.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.Layout().lines.size(), 1u);
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlockInsideTheRectangle) {
    const Rect rect{100, 200, 400, 300};
    Text& text = MakeText("一二", rect, 50);
    // Two ideographs at size 50.
    const float width = 100;
    for (int a = 0; a < 9; ++a) {
        text.SetAlignment(static_cast<TextAnchor>(a));
        const TextLayout& layout = text.Layout();
        const Rect local = text.GetNode().Rect().Rect();
        ASSERT_EQ(layout.lines.size(), 1u);
        const TextLine& line = layout.lines[0];
        // The value modulo 3 is the column: left, centre, right. It shifts the line by none, half
        // or all of the free width, here 400 - 100 = 300, so by 0, 150 or 300.
        const float expectedLeft = local.x + (local.width - width) * static_cast<float>(a % 3) / 2;
        EXPECT_NEAR(line.left, expectedLeft, 0.01f) << a;
        // The value divided by 3 is the row: upper, middle, lower. With y growing upwards, the
        // block hangs from yMax, is centred, or has its top one block height above the lower edge.
        const float expectedTop = a / 3 == 0 ? local.yMax() : a / 3 == 1 ? local.yMax() - (local.height - layout.height) / 2 : local.y + layout.height;
        EXPECT_NEAR(line.top, expectedTop, 0.01f) << a;
    }
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitButKeepsTheFirst) {
    // A height of 1 cannot hold even one line, yet the first is kept and `fits` reports that it is
    // too tall.
    Text& text = MakeText("一\n二\n三", {0, 0, 500, 1}, 50);
    EXPECT_EQ(text.Layout().lines.size(), 1u);
    EXPECT_FALSE(text.Layout().fits);
    // Besides measuring two lines, the lambda leaves vertical overflow switched on, and the check
    // for three lines below depends on that.
    const float twoLines = [&] {
        text.SetVerticalOverflow(VerticalWrapMode::Overflow);
        text.SetText("一\n二");
        return text.PreferredHeight();
    }();
    text.SetText("一\n二\n三");
    EXPECT_EQ(text.Layout().lines.size(), 3u) << "overflow keeps every line";
    text.SetVerticalOverflow(VerticalWrapMode::Truncate);
    // One unit above the measured height absorbs rounding but is far too little for a third line.
    text.GetNode().Rect().SetSizeDelta({500, twoLines + 1});
    EXPECT_EQ(text.Layout().lines.size(), 2u);
    EXPECT_EQ(text.Layout().quads.size(), 2u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    // Eight ideographs in a 400-wide box: 8 × 50 = 400 fits on one line at 50, not at 51.
    Text& text = MakeText("一二三四五六七八", {0, 0, 400, 100}, 20);
    text.SetBestFit(true);
    text.SetBestFitRange(10, 90);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // The result is larger than the font size of 20 set above: best fit searches its own range and
    // can enlarge text as well as shrink it.
    EXPECT_EQ(text.CachedFontSize(), 50);
    // With wrapping the text may take two lines: the largest size whose lines fit the height.
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    const int size = text.CachedFontSize();
    const FontLineMetrics m = GlyphCache::LineMetrics(FontKind::Regular);
    // Font metrics are given per unit of font size. The first line takes ascender plus descender,
    // and every further line adds one line height.
    const auto heightAt = [&](int s, int lines) { return (m.ascender + m.descender) * s + (lines - 1) * m.lineHeight * s; };
    // A line holds floor(400 / s) ideographs. At size 50 that is 8, so one line; at 51 it is 7, so
    // the eighth needs a second line.
    const auto linesAt = [](int s) { return static_cast<int>(std::ceil(8.0 / std::floor(400.0 / s))); };
    // The two checks together pin the maximum: the chosen size fits the height of 100, and the
    // next one does not.
    EXPECT_LE(heightAt(size, linesAt(size)), 100.01f);
    EXPECT_GT(heightAt(size + 1, linesAt(size + 1)), 100.0f);
    // At 60 the single line needs 8 * 60 = 480 of the 400 available, so no size in the range fits.
    text.SetBestFitRange(60, 90);
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.CachedFontSize(), 60) << "the minimum when nothing fits";
}

TEST_F(TextLayoutTest, RichTextColoursBoldAndLiteralTags) {
    Text& text = MakeText("a<b><color=#FF3333>名字</color></b>b<color=#00FF0080>c</color><u>d</b>", {0, 0, 2000, 200});
    text.SetColor({0.1f, 0.2f, 0.3f, 0.5f});
    const TextLayout& layout = text.Layout();
    // Tags that are understood vanish. The unknown <u> and the </b> with nothing left to close
    // stay as plain text, which makes 5 + 3 + 1 + 4 = 13 characters.
    EXPECT_EQ(layout.displayText, "a名字bc<u>d</b>");
    ASSERT_EQ(layout.quads.size(), 13u);
    EXPECT_FALSE(layout.quads[0].bold);
    EXPECT_TRUE(layout.quads[1].bold && layout.quads[2].bold);
    EXPECT_EQ(layout.quads[1].face, FontKind::Bold);
    EXPECT_FALSE(layout.quads[3].bold);
    const Mesh& mesh = text.GetMesh();
    // Vertex 4 is the first corner of quad 1, the character 名.
    const Color red = mesh.Vertex(4).color;
    EXPECT_NEAR(red.r, 1, 1e-4);
    EXPECT_NEAR(red.g, 0x33 / 255.0f, 1e-4);
    EXPECT_NEAR(red.a, 0.5f, 1e-4) << "the text's alpha still applies";
    const Color plain = mesh.Vertex(0).color;
    EXPECT_NEAR(plain.b, 0.3f, 1e-4);
    const Color green = mesh.Vertex(4 * 4).color;
    EXPECT_NEAR(green.g, 1, 1e-4);
    // The tag's own alpha of 0x80 is multiplied by the text's: 0.5 * 128 / 255 is about 0.25.
    EXPECT_NEAR(green.a, 0.5f * 128 / 255.0f, 1e-3);

    text.SetSupportRichText(false);
    EXPECT_EQ(text.Layout().displayText, text.GetText());
}

TEST_F(TextLayoutTest, MalformedUtf8ShowsReplacementCharactersInsteadOfFailing) {
    // The literal is split because a hex escape takes every hex digit that follows, and the b
    // would become part of it. 0xFF is never valid in UTF-8; 0xC3 starts a two-byte sequence, but
    // the b does not continue it and so must survive.
    Text& text = MakeText("a\xff\xc3" "b<color=#GGGGGG>c", {0, 0, 2000, 200});
    const TextLayout& layout = text.Layout();
    EXPECT_EQ(layout.displayText, "a\uFFFD\uFFFDb<color=#GGGGGG>c") << "one replacement per bad byte; a bad colour is literal";
    // Without line breaks or tabs, every shown character has exactly one quad.
    EXPECT_EQ(text.GetMesh().QuadCount(), layout.displayLength);
}

TEST_F(TextLayoutTest, EmojiComeFromTheColourFontUntinted) {
    if (!FontLibrary::IsAvailable(FontKind::Emoji)) GTEST_SKIP() << "Noto Color Emoji is not installed";
    Text& text = MakeText("a🍎", {0, 0, 500, 200});
    text.SetColor({1, 0, 0, 1});
    const TextLayout& layout = text.Layout();
    ASSERT_EQ(layout.quads.size(), 2u);
    EXPECT_EQ(layout.quads[1].face, FontKind::Emoji);
    EXPECT_TRUE(layout.quads[1].colorGlyph);
    const Mesh& mesh = text.GetMesh();
    // The text is red, but a colour glyph keeps its own colours, so its vertices have to stay
    // white.
    EXPECT_EQ(mesh.Vertex(4).color, Color::White());
    // The picture has real pixels in the page.
    const Texture& page = *text.MainTexture();
    // Vertices 4 and 6 are the top left and bottom right corners of the emoji's quad. Multiplied
    // by the page size, their UVs bound its pixels, and the loop reads the fourth byte of each,
    // the alpha.
    const Vector2 uv = mesh.Vertex(4).uv;
    const Vector2 uvEnd = mesh.Vertex(6).uv;
    int opaque = 0;
    for (int y = static_cast<int>(uv.y * page.Height()); y < static_cast<int>(uvEnd.y * page.Height()); ++y) {
        for (int x = static_cast<int>(uv.x * page.Width()); x < static_cast<int>(uvEnd.x * page.Width()); ++x) {
            if (page.Pixels()[(static_cast<std::size_t>(y) * page.Width() + x) * 4 + 3] > 200) ++opaque;
        }
    }
    EXPECT_GT(opaque, 100);
}

TEST_F(TextLayoutTest, RasterScaleSharpensGlyphsWithoutMovingTheLayout) {
    Text& text = MakeText("中", {0, 0, 500, 200}, 40);
    const Mesh& before = text.GetMesh();
    // The box and the UV width are copied as values, because the next GetMesh call may rebuild
    // what `before` refers to.
    const Rect box = text.Layout().quads[0].box;
    const float uvWidthBefore = before.Vertex(1).uv.x - before.Vertex(0).uv.x;
    FontLibrary::SetRasterScale(2);
    // Changing the scale must mark existing text as dirty, or it would go on using UVs of the old
    // glyph size.
    EXPECT_TRUE(text.IsVerticesDirty());
    const Mesh& after = text.GetMesh();
    EXPECT_EQ(text.Layout().quads[0].box, box);
    // Twice the scale covers twice as many page pixels. The tolerance of two pixels allows for
    // rounding at the glyph's edges.
    EXPECT_NEAR(after.Vertex(1).uv.x - after.Vertex(0).uv.x, uvWidthBefore * 2, 2.0f / FontLibrary::kPageSize);
    // The scale is static and would carry over into later tests. The checks above are EXPECTs, so
    // this line runs even when one of them fails.
    FontLibrary::SetRasterScale(1);
}

TEST_F(TextLayoutTest, PreferredSizeFollowsTheTextAndTheWidth) {
    Text& text = MakeText("一二三四", {0, 0, 100, 10}, 50);
    // The preferred width ignores the box of 100: four ideographs of 50 on one line.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 200);
    const float oneLine = [&] {
        text.GetNode().Rect().SetSizeDelta({400, 10});
        return text.PreferredHeight();
    }();
    text.GetNode().Rect().SetSizeDelta({100, 10});
    const FontLineMetrics m = GlyphCache::LineMetrics(FontKind::Regular);
    // At a width of 100 two ideographs fit per line, so the second line adds exactly one line
    // height. The box height of 10 has no say in it.
    EXPECT_NEAR(text.PreferredHeight(), oneLine + m.lineHeight * 50, 0.01f);
}

}  // namespace
}  // namespace engine
