/*
 * Opens the installed colour emoji font and checks the images it gives for single characters, the
 * messages it gives for text it refuses, and the size and place of an emoji inside a sprite. The
 * tests get their font from one helper and skip themselves when it returns null, so a machine
 * without the font reports skips, not failures. The last test goes the whole way, from manifest
 * text through the parser to the renderer.
 */
#include "tools/assetgen/EmojiFont.h"

#include <gtest/gtest.h>

#include "tools/assetgen/SpriteManifest.h"
#include "tools/assetgen/SpriteRenderer.h"

namespace assetgen {
namespace {

// Gives null both when no font file is found and when the file can't be opened.
std::unique_ptr<EmojiFont> OpenOrNull() {
    auto file = FontLocator::Find("", FontLocator::EmojiCandidates(), "emoji");
    if (!file.ok()) return nullptr;
    auto font = EmojiFont::Open(file.value());
    // The pointer has a single owner, so it is moved out of the result.
    return font.ok() ? std::move(font.value()) : nullptr;
}

TEST(EmojiFont, GlyphsAreColourAndTrimmed) {
    auto font = OpenOrNull();
    if (!font) GTEST_SKIP() << "Noto Color Emoji is not installed";
    auto fire = font->Glyph("🔥");
    ASSERT_TRUE(fire.ok()) << fire.error();
    const Image& image = fire.value();
    // Trimmed: the visible pixels touch every side.
    const Image::Bounds b = image.AlphaBounds();
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.w, image.Width());
    EXPECT_EQ(b.h, image.Height());
    // Colour, not grey: the flame has a pixel that is much redder than blue.
    bool colourful = false;
    for (int y = 0; y < image.Height() && !colourful; ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color c = image.At(x, y);
            // Grey has equal channels, so its red minus blue is 0 and can't pass 0.5.
            if (c.a > 0.9f && c.r - c.b > 0.5f) colourful = true;
        }
    }
    EXPECT_TRUE(colourful);
    // The presentation selector is accepted and gives the same glyph.
    auto dagger = font->Glyph("🗡️");
    ASSERT_TRUE(dagger.ok()) << dagger.error();
}

TEST(EmojiFont, RefusesSequencesAndUnknownCharacters) {
    auto font = OpenOrNull();
    if (!font) GTEST_SKIP() << "Noto Color Emoji is not installed";
    // A joined sequence: mage, joiner and male sign remain even if the selector is dropped.
    const auto sequence = font->Glyph("🧙‍♂️");
    ASSERT_FALSE(sequence.ok());
    EXPECT_NE(sequence.error().find("one code point"), std::string::npos) << sequence.error();
    // The three UTF-8 bytes decode to U+E000, the number the message must name.
    const auto letter = font->Glyph("\xEE\x80\x80");  // a private-use character
    ASSERT_FALSE(letter.ok());
    EXPECT_NE(letter.error().find("U+E000"), std::string::npos) << letter.error();
}

TEST(EmojiFont, SpritesFitTheEmojiIntoTheirBox) {
    auto font = OpenOrNull();
    if (!font) GTEST_SKIP() << "Noto Color Emoji is not installed";
    const auto manifest = SpriteManifest::Parse(
        R"({"sprites": [{"name": "apple", "emoji": "🍎", "size": 64, "fit": 48}]})", "T", "T.atlas.json");
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    SpriteRenderer renderer(font.get(), nullptr);
    const auto image = renderer.Render(manifest.value().sprites[0]);
    ASSERT_TRUE(image.ok()) << image.error();
    const Image::Bounds b = image.value().AlphaBounds(0.02f);
    // One pixel above the fit of 48 is allowed for soft edges; the centre is 64 / 2 = 32.
    EXPECT_LE(std::max(b.w, b.h), 49);
    EXPECT_GE(std::max(b.w, b.h), 46);
    EXPECT_NEAR(b.x + b.w * 0.5, 32.0, 1.5);
    EXPECT_NEAR(b.y + b.h * 0.5, 32.0, 1.5);
}

}  // namespace
}  // namespace assetgen
