// Sprite atlases: frames and borders from the generator's JSON, errors naming the frame, loading
// a page through the installed image decoder, and the cache by path.

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCache.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Decodes "WxH" text into a page of that size (stands in for the backend's PNG decoder).
class FakeDecoder : public IImageDecoder {
public:
    // Text without an 'x' is refused with a message and leaves the output untouched. The numbers
    // themselves are not checked: std::stoi throws when either side does not start with one.
    bool Decode(std::string_view bytes, DecodedImage& out, std::string& error) override {
        const auto x = bytes.find('x');
        if (x == std::string_view::npos) {
            error = "not an image";
            return false;
        }
        out.width = std::stoi(std::string(bytes.substr(0, x)));
        out.height = std::stoi(std::string(bytes.substr(x + 1)));
        // Four bytes per pixel, all 255, give an opaque white page; "64x64" yields 64 * 64 * 4 =
        // 16384 bytes.
        out.rgba.assign(static_cast<std::size_t>(out.width * out.height * 4), 255);
        return true;
    }
};

// Two frames on a 64 by 64 page. Icon leaves out the border and both source sizes, so the parser
// has to accept frames without them.
const char* kAtlas = R"({"frames": {
    "Panel": {"frame": {"x": 0, "y": 0, "w": 32, "h": 16}, "rotated": false, "trimmed": false,
              "spriteSourceSize": {"x": 0, "y": 0, "w": 32, "h": 16}, "sourceSize": {"w": 32, "h": 16},
              "border": {"l": 4, "t": 3, "r": 5, "b": 2}},
    "Icon": {"frame": {"x": 32, "y": 16, "w": 32, "h": 48}, "rotated": false, "trimmed": false}},
  "meta": {"image": "Skin.png", "size": {"w": 64, "h": 64}, "scale": 1}})";

class SpriteAtlasTest : public ::testing::Test {
protected:
    // The cache, the decoder and the asset roots are static state that outlives a test. Clearing
    // them keeps one test's atlases from answering another's lookups, and leaves no decoder
    // installed for the load that must fail without one.
    void TearDown() override {
        SpriteCache::Clear();
        ImageDecoder::Set(nullptr);
        Assets::SetRoots({});
    }
};

TEST_F(SpriteAtlasTest, FramesBecomeSpritesWithBordersAndUvs) {
    // The texture is handed in ready made, so this test needs neither files nor a decoder.
    auto result = SpriteAtlas::FromJson(nlohmann::json::parse(kAtlas), Texture::Create(64, 64), "Sprites/Skin");
    ASSERT_TRUE(result.ok()) << result.error;
    const SpriteAtlas& atlas = *result.value;
    EXPECT_EQ(atlas.SpriteCount(), 2);
    SpritePtr panel = atlas.GetSprite("Panel");
    ASSERT_TRUE(panel);
    // The JSON names the sides l 4, t 3, r 5, b 2, while SpriteBorder is written left, bottom,
    // right, top.
    EXPECT_EQ(panel->Border(), (SpriteBorder{4, 2, 5, 3}));
    EXPECT_EQ(panel->Size(), (Vector2{32, 16}));
    SpritePtr icon = atlas.GetSprite("Icon");
    // UVs are page pixels divided by the page size, with v growing downwards: 32 / 64 = 0.5 and 16
    // / 64 = 0.25. The far corner is (32 + 32) / 64 = 1 and (16 + 48) / 64 = 1.
    EXPECT_EQ(icon->UvTopLeft(), (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(icon->UvBottomRight(), (Vector2{1, 1}));
    EXPECT_EQ(atlas.GetSprite("Nope"), nullptr);
}

TEST_F(SpriteAtlasTest, BadFramesAreLocatedErrors) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each case breaks one rule on a 64 by 64 page: A is 80 wide, B has no "h", C is rotated, D
    // has borders of 6 + 6 = 12 across a width of 8, and the last has no frames at all. The
    // expected text is only a part of the message, so the wording around it may change.
    const Case cases[] = {
        {R"({"frames": {"A": {"frame": {"x": 0, "y": 0, "w": 80, "h": 8}}}})", "frame 'A': the frame lies outside the page"},
        {R"({"frames": {"B": {"frame": {"x": 0, "y": 0, "w": 8}}}})", "frame 'B': \"frame\" needs numbers"},
        {R"({"frames": {"C": {"frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "rotated": true}}})", "frame 'C': rotated"},
        {R"({"frames": {"D": {"frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "border": {"l": 6, "r": 6, "t": 0, "b": 0}}}})",
         "frame 'D': the border is larger"},
        {R"({"meta": {}})", "expected an object with \"frames\""},
    };
    for (const Case& c : cases) {
        auto result = SpriteAtlas::FromJson(nlohmann::json::parse(c.json), Texture::Create(64, 64), "Sprites/Skin");
        EXPECT_FALSE(result.ok()) << c.json;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        // The name passed as the last argument must appear as well, so that a message tells which
        // atlas is at fault.
        EXPECT_NE(result.error.find("Sprites/Skin"), std::string::npos) << result.error;
    }
}

TEST_F(SpriteAtlasTest, LoadsThePageBesideTheJsonThroughTheDecoderAndCachesByPath) {
    const TempDirectory scratch("atlas");
    const std::filesystem::path root = scratch.Path();
    std::filesystem::create_directories(root / "Sprites");
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before anything loads them.
    std::ofstream(root / "Sprites/Skin.json") << kAtlas;
    std::ofstream(root / "Sprites/Skin.png") << "64x64";
    Assets::SetRoots({root});

    // The JSON can be read here but no decoder is installed, so the error has to name the page
    // image. The lookup that succeeds further down shows that this failure does not stick.
    auto missingDecoder = SpriteAtlas::Load("Sprites/Skin");
    EXPECT_FALSE(missingDecoder.ok());
    EXPECT_NE(missingDecoder.error.find("Sprites/Skin.png"), std::string::npos) << missingDecoder.error;

    ImageDecoder::Set(std::make_unique<FakeDecoder>());
    // The part after the last slash is the frame and the rest is the atlas path: "Sprites/Skin"
    // and "Panel".
    SpritePtr panel = SpriteCache::GetSprite("Sprites/Skin/Panel");
    ASSERT_TRUE(panel);
    // The width comes from the text in Skin.png, which proves that the page went through the
    // installed decoder.
    EXPECT_EQ(panel->GetTexture()->Width(), 64);
    EXPECT_EQ(SpriteCache::GetAtlas("Sprites/Skin"), SpriteCache::GetAtlas("Sprites/Skin")) << "one atlas per path";
    // An unknown frame and a path without a slash both give null, not an exception.
    EXPECT_EQ(SpriteCache::GetSprite("Sprites/Skin/Nope"), nullptr);
    EXPECT_EQ(SpriteCache::GetSprite("NoSlash"), nullptr);
}

TEST_F(SpriteAtlasTest, AMissingAtlasIsReportedOnceNotOncePerImage) {
    // The capture has to exist before the first lookup, since it records only what is logged
    // during its lifetime.
    LogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SpriteCache::GetSprite("Sprites/Missing/Frame"), nullptr);
    const auto errors = capture.OfLevel(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("Sprites/Missing"), std::string::npos) << errors[0].text;
    // The failure is logged once, yet a caller who asks for the result still gets it.
    EXPECT_FALSE(SpriteCache::TryGetAtlas("Sprites/Missing").ok());
}

TEST_F(SpriteAtlasTest, TextureVersionGrowsWithEveryWrite) {
    TexturePtr texture = Texture::Create(4, 4);
    const auto version = texture->Version();
    const std::uint8_t red[4] = {255, 0, 0, 255};
    // This writes the last pixel of the 4 by 4 texture. Its red byte sits at (3 * 4 + 3) * 4 = 60
    // in the tightly packed rows.
    texture->WriteBlock(3, 3, 1, 1, red, 4);
    EXPECT_GT(texture->Version(), version);
    EXPECT_EQ(texture->Pixels()[(3 * 4 + 3) * 4], 255);
    // The block at (10, 10) lies wholly outside the texture; the call has to return without
    // bringing the test down.
    texture->WriteBlock(10, 10, 1, 1, red, 4);
    EXPECT_NE(Texture::Create(1, 1)->Id(), texture->Id());
}

}  // namespace
}  // namespace engine
