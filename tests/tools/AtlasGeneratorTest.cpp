/*
 * Runs the atlas generator end to end in a scratch folder: a manifest and a content table go in,
 * and a PNG page with a JSON frame list comes out. The tests check the written files, that a
 * repeated run gives the same bytes, and the error text when content is missing, malformed or
 * names an unknown sprite. Inputs must be written before AtlasGenerator::Run, and Options() points
 * it at them.
 */
#include "tools/assetgen/AtlasGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ScratchDir.h"
#include "tools/assetgen/PngFile.h"

namespace assetgen {
namespace {

// Shape-only sprites, so the test needs no fonts.
constexpr const char* kManifest = R"({
  "covers": [{"table": "Conf_Rune", "field": "m_icon"}],
  "sprites": [
    {"name": "rune_stone", "size": 24, "layers": [{"shape": "rect", "fill": "#ff0000"}]},
    {"name": "rune_twig", "size": [30, 20], "border": [6, 5, 6, 5],
     "layers": [{"shape": "rect", "radius": 6, "fill": {"vertical": ["#00ff00", "#0000ff"]}}]}
  ]})";

// Names both sprites of the manifest, so the manifest's "covers" rule, which ties Conf_Rune's
// m_icon to the atlas, is satisfied.
constexpr const char* kRunes = R"([
  {"m_id": 1101, "m_icon": "rune_stone"},
  {"m_id": 1102, "m_icon": "rune_twig"}
])";

class AtlasGeneratorTest : public ::testing::Test {
protected:
    // Only the output folder varies, which lets one test run the generator twice on the same
    // inputs without overwriting the first result.
    AtlasOptions Options(const std::string& out) const {
        return {dir.Path() / "Sprites/TestAltas.atlas.json", dir.Path() / "ConfigData", dir.Path() / out, "", ""};
    }

    ScratchDir dir;
};

TEST_F(AtlasGeneratorTest, WritesThePageAndItsFrames) {
    dir.Write("Sprites/TestAltas.atlas.json", kManifest);
    dir.Write("ConfigData/Conf_Rune.json", kRunes);
    const Status status = AtlasGenerator::Run(Options("out"));
    ASSERT_TRUE(status.ok()) << status.error();

    // The output names come from the manifest's: TestAltas.atlas.json gives TestAltas.json and
    // TestAltas.png.
    const auto json = nlohmann::json::parse(ScratchDir::Read(dir.Path() / "out/TestAltas.json"));
    EXPECT_EQ(json["meta"]["image"], "TestAltas.png");
    EXPECT_EQ(json["meta"]["format"], "RGBA8888");
    EXPECT_EQ(json["meta"]["app"], "runereel-atlas");
    const auto& stone = json["frames"]["rune_stone"];
    EXPECT_EQ(stone["frame"]["w"], 24);
    EXPECT_EQ(stone["sourceSize"]["h"], 24);
    EXPECT_EQ(stone["rotated"], false);
    // The key is left out, not written as zeros, for a sprite whose manifest entry has no border.
    EXPECT_FALSE(stone.contains("border"));
    const auto& twig = json["frames"]["rune_twig"];
    // The manifest's [6, 5, 6, 5] becomes left 6, top 5, right 6, bottom 5.
    EXPECT_EQ(twig["border"], (nlohmann::json{{"l", 6}, {"t", 5}, {"r", 6}, {"b", 5}}));

    const auto png = PngFile::Read(dir.Path() / "out/TestAltas.png");
    ASSERT_TRUE(png.ok()) << png.error();
    EXPECT_EQ(png.value().width, json["meta"]["size"]["w"].get<int>());
    EXPECT_EQ(png.value().height, json["meta"]["size"]["h"].get<int>());
    // The middle of the stone frame is its opaque red.
    const int x = stone["frame"]["x"].get<int>() + 12, y = stone["frame"]["y"].get<int>() + 12;
    // Pixels are stored row by row with four bytes each, so the offset is (y * width + x) * 4;
    // bytes 0, 1 and 3 are red, green and alpha. Adding 12 to the frame's corner lands in the
    // middle of the 24-pixel sprite.
    const uint8_t* p = &png.value().bytes[(static_cast<size_t>(y) * png.value().width + x) * 4];
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
}

TEST_F(AtlasGeneratorTest, SameInputsGiveIdenticalFiles) {
    dir.Write("Sprites/TestAltas.atlas.json", kManifest);
    dir.Write("ConfigData/Conf_Rune.json", kRunes);
    ASSERT_TRUE(AtlasGenerator::Run(Options("first")).ok());
    ASSERT_TRUE(AtlasGenerator::Run(Options("second")).ok());
    for (const char* file : {"TestAltas.png", "TestAltas.json"}) {
        const std::string a = ScratchDir::Read(dir.Path() / "first" / file);
        // Two empty strings would compare equal, so the comparison below proves something only
        // when there is content.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, ScratchDir::Read(dir.Path() / "second" / file)) << file;
    }
}

// Two rows ask for the same absent sprite, yet the error counts one name and cites the first row
// that needs it: row 2, id 1601, with rows counted from 1. The page must not be written when the
// check fails.
TEST_F(AtlasGeneratorTest, ContentNamingAMissingSpriteFailsNamingIt) {
    dir.Write("Sprites/TestAltas.atlas.json", kManifest);
    dir.Write("ConfigData/Conf_Rune.json", R"([
      {"m_id": 1101, "m_icon": "rune_stone"},
      {"m_id": 1601, "m_icon": "rune_ember"},
      {"m_id": 1602, "m_icon": "rune_ember"}
    ])");
    const Status status = AtlasGenerator::Run(Options("out"));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("atlas TestAltas is missing 1 name"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("\"rune_ember\" (needed by Conf_Rune.json row 2 (id 1601) field m_icon)"),
              std::string::npos)
        << status.error();
    EXPECT_NE(status.error().find("TestAltas.atlas.json"), std::string::npos) << status.error();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out/TestAltas.png"));
}

TEST_F(AtlasGeneratorTest, MissingOrMalformedContentIsAnError) {
    dir.Write("Sprites/TestAltas.atlas.json", kManifest);
    // Run before the table is written, so this first failure is about the absent file; the second
    // run below finds the file but meets a number where a sprite name belongs.
    Status status = AtlasGenerator::Run(Options("out"));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("Conf_Rune.json not found"), std::string::npos) << status.error();

    dir.Write("ConfigData/Conf_Rune.json", R"([{"m_id": 1101, "m_icon": 7}])");
    status = AtlasGenerator::Run(Options("out"));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("row 1 (id 1101) field m_icon: expected a string"), std::string::npos)
        << status.error();
}

}  // namespace
}  // namespace assetgen
