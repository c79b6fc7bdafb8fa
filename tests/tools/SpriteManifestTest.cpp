/*
 * Parses atlas manifests from inline JSON and checks the recipes that come out, without reading
 * files or drawing anything. The first two tests cover how a sprite is put together from
 * templates, variables, palette colours and atlas-wide emoji defaults, with the sprite's own
 * fields winning. The parameterised test covers the refusals: a message must name the manifest and
 * say what is wrong with it.
 */
#include "tools/assetgen/SpriteManifest.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

// Supplies a fixed atlas name and file name; the error tests look for that file name in the
// messages.
Result<AtlasManifest> ParseText(const std::string& text) {
    return SpriteManifest::Parse(text, "TestAltas", "TestAltas.atlas.json");
}

TEST(SpriteManifest, TemplatesVariablesAndPaletteResolve) {
    // The colour of A takes two lookups: "$c" becomes "@gold" from the sprite's variables, which
    // becomes "#ff8000" from the palette. B gives a plain colour and so takes one.
    const auto parsed = ParseText(R"({
      "palette": {"gold": "#ff8000"},
      "templates": {"tile": {"size": 40, "border": 12,
                             "layers": [{"shape": "rect", "radius": "$r", "fill": "$c"}]}},
      "sprites": [
        {"name": "A", "template": "tile", "vars": {"r": 6, "c": "@gold"}},
        {"name": "B", "template": "tile", "size": [20, 30], "border": 4, "vars": {"r": 2, "c": "#00ff00"}}
      ]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const AtlasManifest& m = parsed.value();
    ASSERT_EQ(m.sprites.size(), 2u);
    EXPECT_EQ(m.name, "TestAltas");
    EXPECT_EQ(m.sprites[0].width, 40);
    ASSERT_TRUE(m.sprites[0].border.has_value());
    // A single border number applies to all four sides.
    EXPECT_EQ(m.sprites[0].border->left, 12);
    EXPECT_EQ(m.sprites[0].border->bottom, 12);
    // std::get throws if the layer holds another kind of content, so this also checks the kind.
    const auto& a = std::get<ShapeLayer>(m.sprites[0].layers[0].content);
    const Color gold = a.paint.At(20, 20);
    EXPECT_NEAR(gold.r, 1.0f, 1e-4);
    // Hex 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(gold.g, 128.0f / 255.0f, 1e-4);
    EXPECT_NEAR(gold.b, 0.0f, 1e-4);
    // The sprite's own fields replace the template's.
    EXPECT_EQ(m.sprites[1].width, 20);
    EXPECT_EQ(m.sprites[1].border->top, 4);
    // B's size is a [width, height] pair, whereas the template's single 40 stands for a square.
    EXPECT_EQ(m.sprites[1].height, 30);
    EXPECT_NEAR(std::get<ShapeLayer>(m.sprites[1].layers[0].content).paint.At(5, 5).g, 1.0f, 1e-4);
}

TEST(SpriteManifest, EmojiSpritesTakeTheAtlasDefaults) {
    const auto parsed = ParseText(R"({
      "emojiSprite": {"size": 128, "fit": 100},
      "covers": [{"table": "Conf_Rune", "field": "m_icon"}],
      "sprites": [{"name": "fire", "emoji": "🔥"}, {"name": "big", "emoji": "🐉", "size": 256}]})");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const auto& fire = parsed.value().sprites[0];
    EXPECT_EQ(fire.width, 128);
    // The "emoji" shorthand expands to one ordinary layer.
    ASSERT_EQ(fire.layers.size(), 1u);
    const auto& layer = std::get<EmojiLayer>(fire.layers[0].content);
    EXPECT_EQ(layer.emoji, "🔥");
    EXPECT_FLOAT_EQ(layer.size, 100.0f);
    // Centred in the sprite: 128 / 2 = 64. The layer's size is the "fit" of 100, not the sprite's
    // 128.
    EXPECT_FLOAT_EQ(layer.cx, 64.0f);
    // The sprite's own size beats the atlas default.
    EXPECT_EQ(parsed.value().sprites[1].width, 256);
    ASSERT_EQ(parsed.value().covers.size(), 1u);
    EXPECT_EQ(parsed.value().covers[0].field, "m_icon");
}

// A whole manifest and what its refusal must say.
struct BadManifest {
    const char* text;
    const char* expected;  // part of the message
};

class SpriteManifestErrors : public ::testing::TestWithParam<BadManifest> {};

// Two separate searches, so the file name and the expected part may stand anywhere in the message.
TEST_P(SpriteManifestErrors, AreLocatedAndNamed) {
    const auto parsed = ParseText(GetParam().text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("TestAltas.atlas.json"), std::string::npos) << parsed.error();
    EXPECT_NE(parsed.error().find(GetParam().expected), std::string::npos) << parsed.error();
}

// The cases run from misspelt fields and unresolved names to values out of range and text of the
// wrong form. A border of 5 on an 8-pixel sprite needs 5 + 5 = 10 pixels across and so can't fit;
// "#12345" is one digit short. The manifest that is a bare array is valid JSON and must get past
// the JSON parser before it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteManifestErrors,
    ::testing::Values(
        BadManifest{R"({"sprites": [{"name": "A", "size": 8, "layers": [{"shape": "rect", "radus": 3}]}]})",
                    "sprites[0] \"A\" layers[0]: unknown field \"radus\""},
        BadManifest{R"({"sprites": [{"name": "A", "template": "nope"}]})", "unknown template \"nope\""},
        BadManifest{R"({"templates": {"t": {"size": 8, "layers": [{"shape": "rect", "fill": "$c"}]}},
                        "sprites": [{"name": "A", "template": "t"}]})",
                    "variable \"$c\" is not given"},
        BadManifest{R"({"sprites": [{"name": "A", "size": 8, "layers": [{"shape": "rect", "fill": "@gold"}]}]})",
                    "palette has no colour \"@gold\""},
        BadManifest{R"({"sprites": [{"name": "A", "size": 8, "layers": [{"shape": "rect"}]},
                                    {"name": "A", "size": 8, "layers": [{"shape": "rect"}]}]})",
                    "duplicate sprite name \"A\""},
        BadManifest{R"({"sprites": [{"name": "A", "size": 8, "layers": [{"shape": "rect", "fill": "#12345"}]}]})",
                    "\"#12345\" is not #RRGGBB"},
        BadManifest{R"({"sprites": [{"name": "A", "size": 8, "border": 5, "layers": [{"shape": "rect"}]}]})",
                    "\"border\" [l, t, r, b] must fit"},
        BadManifest{R"({"sprites": [{"name": "A", "size": 8, "layers": [{"shape": "blob"}]}]})",
                    "\"shape\" must be rect, circle, polygon or star"},
        BadManifest{R"({"sprites": [{"name": "A", "layers": [{"shape": "rect"}]}]})", "\"size\" must be given"},
        BadManifest{R"({"sprites": []})", "\"sprites\" must be a non-empty array"},
        BadManifest{
            R"({"sprites": [{"name": "A", "size": 8, "layers": [{"shape": "rect", "mode": "shadow", "blur": 900}]}]})",
            "\"blur\" must be between 0 and 64"},
        BadManifest{R"({"sprites": [)", "not valid JSON"},
        BadManifest{R"([{"name": "A"}])", "the manifest must be an object"},
        BadManifest{R"({"emojiSprite": [], "sprites": [{"name": "A", "emoji": "x"}]})", "must be objects"}));

}  // namespace
}  // namespace assetgen
