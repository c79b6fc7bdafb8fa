// The SDL renderer drawing offscreen: letterboxing and the canvas background, vertex colours
// over textures, texture refresh by version and eviction, the software renderer's colour
// modulation left over after a tinted draw, clip rectangles, PNG round trips, and the picture
// of a whole synthetic screen — identical on every run and equal to its reference.

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

#include <filesystem>

#include "support/ReferenceImage.h"
#include "SyntheticScene.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

// Channels are ints so that a failed comparison prints numbers; uint8_t values would be streamed
// as characters.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) { return out << '(' << c.r << ',' << c.g << ',' << c.b << ',' << c.a << ')'; }

// Image rows count from the top while canvas y counts from the bottom, so the canvas origin is in
// the last row of the picture.
Rgba PixelAt(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

class TexturedGraphic : public Graphic {
public:
    TexturePtr texture;
    const Texture* MainTexture() const override { return texture.get(); }
};

class SdlRendererTest : public ::testing::Test {
protected:
    std::unique_ptr<SdlRenderer> Offscreen(int width, int height) {
        std::string error;
        auto renderer = SdlRenderer::Offscreen(width, height, error);
        EXPECT_TRUE(renderer) << error;
        return renderer;
    }
    RgbaImage Read(SdlRenderer& renderer) {
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(renderer.ReadPixels(image, error)) << error;
        return image;
    }
    // A quad over the canvas rectangle `rect`, all corners one colour.
    static void Quad(DrawList& list, const Rect& rect, Color color, const Texture* texture = nullptr,
                     std::optional<Rect> clip = std::nullopt) {
        Mesh mesh;
        mesh.AddRectQuad(rect, color);
        // The texture is handed over as a raw pointer; the tests keep their TexturePtr in scope
        // until after the last Draw that uses it.
        list.AddMesh(mesh, Affine2{}, {0, 0}, 1, texture, clip);
    }
};

TEST_F(SdlRendererTest, LetterboxesTheCanvasAndNeverDrawsIntoTheBars) {
    // The scale is 1000 / 1920 = 0.5208, so the canvas covers x 218.75 to 781.25. Pixels 100 and
    // 900 are in the bars and 500 is inside.
    auto renderer = Offscreen(1000, 1000);  // the canvas is 562 pixels wide, centred
    RenderColors colors;
    colors.background = {0, 0, 1, 1};
    colors.bars = {0, 0, 0, 1};
    renderer->SetColors(colors);
    DrawList list;
    Quad(list, {-2000, -2000, 5000, 5000}, {1, 1, 1, 1});  // far larger than the canvas
    Quad(list, {0, 0, 100, 100}, {1, 0, 0, 1});
    renderer->Draw(list);
    const RgbaImage image = Read(*renderer);
    EXPECT_EQ(PixelAt(image, 100, 500), (Rgba{0, 0, 0, 255})) << "left bar";
    EXPECT_EQ(PixelAt(image, 900, 500), (Rgba{0, 0, 0, 255})) << "right bar";
    EXPECT_EQ(PixelAt(image, 500, 500), (Rgba{255, 255, 255, 255}));
    // Pixel (222, 995) is about 3 pixels right of the canvas edge and 5 above its bottom, roughly
    // canvas (7, 9), which is inside the red 100 x 100 quad.
    EXPECT_EQ(PixelAt(image, 222, 995), (Rgba{255, 0, 0, 255})) << "the canvas origin is the bottom-left of the area";

    // An empty list still clears the frame, so nothing of the white quad may remain.
    renderer->Draw(DrawList{});
    EXPECT_EQ(PixelAt(Read(*renderer), 500, 500), (Rgba{0, 0, 255, 255})) << "background fills the canvas area";
}

TEST_F(SdlRendererTest, VertexColoursModulateTexturesAndTintsDoNotLeakToLaterDraws) {
    auto renderer = Offscreen(108, 192);  // scale 0.1
    // Opaque white texels leave the vertex colour unchanged, so each quad should show exactly its
    // own tint.
    auto white = Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    DrawList list;
    Quad(list, {0, 0, 540, 1920}, {1, 0, 0, 1}, white.get());  // tinted red
    Quad(list, {540, 0, 540, 1920}, {1, 1, 1, 1}, white.get());
    // Covers pixel columns 0 to 19 and rows 172 to 191. At (5, 188) half green over full red gives
    // about 128 in both channels.
    Quad(list, {0, 0, 200, 200}, {0, 1, 0, 0.5f});              // half green over red
    renderer->Draw(list);
    RgbaImage image = Read(*renderer);
    EXPECT_EQ(PixelAt(image, 80, 100), (Rgba{255, 255, 255, 255})) << "the second draw of the texture is untinted";
    const Rgba blend = PixelAt(image, 5, 188);
    EXPECT_NEAR(blend.r, 128, 2);
    EXPECT_NEAR(blend.g, 128, 2);

    // The next frame draws the same texture untinted first: no colour left over from before.
    DrawList untinted;
    Quad(untinted, {0, 0, 1080, 1920}, {1, 1, 1, 1}, white.get());
    renderer->Draw(untinted);
    // Pixel (20, 100) is in the left half, which was red in the frame before, so a leftover tint
    // would show here.
    EXPECT_EQ(PixelAt(Read(*renderer), 20, 100), (Rgba{255, 255, 255, 255}));
}

TEST_F(SdlRendererTest, QuadsSamplingOneTexelShowThatTexel) {
    // A glyph page: transparent in its top-left corner, opaque white elsewhere. Blank characters
    // are quads whose four uvs all point into the transparent corner.
    auto page = Texture::Create(64, 64);
    std::vector<std::uint8_t> white(60 * 60 * 4, 255);
    // The block fills texels 4 to 63 on both axes, and the last argument is the length of a source
    // row in bytes, 60 * 4 = 240.
    page->WriteBlock(4, 4, 60, 60, white.data(), 60 * 4);
    auto renderer = Offscreen(108, 192);
    RenderColors colors;
    colors.background = {0, 0, 1, 1};
    renderer->SetColors(colors);
    DrawList list;
    Mesh blank;
    // Two texels in from the corner, so even a blend of neighbouring texels stays within the
    // transparent 4 x 4 area.
    const Vector2 clearUv{2.0f / 64, 2.0f / 64};
    // The corners run top-left, top-right, bottom-right, bottom-left. The quad covers the whole
    // canvas, so anything it drew would hide the blue background.
    blank.AddQuad({{0, 1920}, clearUv, Color::White()}, {{1080, 1920}, clearUv, Color::White()},
                  {{1080, 0}, clearUv, Color::White()}, {{0, 0}, clearUv, Color::White()});
    list.AddMesh(blank, Affine2{}, {0, 0}, 1, page.get(), std::nullopt);
    // One opaque texel stretched over a strip: a solid strip.
    Mesh solid;
    // The half points at the centre of texel 40, well inside the white block.
    const Vector2 whiteUv{40.5f / 64, 40.5f / 64};
    solid.AddQuad({{0, 200}, whiteUv, Color::White()}, {{1080, 200}, whiteUv, Color::White()},
                  {{1080, 0}, whiteUv, Color::White()}, {{0, 0}, whiteUv, Color::White()});
    list.AddMesh(solid, Affine2{}, {0, 0}, 1, page.get(), std::nullopt);
    renderer->Draw(list);
    const RgbaImage image = Read(*renderer);
    EXPECT_EQ(PixelAt(image, 50, 50), (Rgba{0, 0, 255, 255})) << "a blank character draws nothing";
    // The strip spans canvas y 0 to 200, which is rows 172 to 191 at scale 0.1; row 190 is in it
    // and row 50 is not.
    EXPECT_EQ(PixelAt(image, 50, 190), (Rgba{255, 255, 255, 255}));
}

// At scale 0.5 the inner edges fall at pixels 50.35, 150.8 and 189.45. A pixel column that neither
// neighbour covers would show the blue background.
TEST_F(SdlRendererTest, NeighbouringQuadsLeaveNoSeam) {
    auto renderer = Offscreen(540, 960);
    RenderColors colors;
    colors.background = {0, 0, 1, 1};
    renderer->SetColors(colors);
    auto white = Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    // The slices of a sliced image: textured quads meeting at fractional pixel edges.
    DrawList list;
    float x = 0;
    for (float width : {100.7f, 200.9f, 77.3f, 201.1f}) {
        Quad(list, {x, 500, width, 400}, {1, 1, 1, 1}, white.get());
        x += width;
    }
    renderer->Draw(list);
    const RgbaImage image = Read(*renderer);
    // Row 600 is canvas y 720, within the quads' 500 to 900. The loop stops short of the outer
    // right edge, which has no neighbour.
    for (int px = 0; px < static_cast<int>(x * 0.5f) - 1; ++px)
        ASSERT_EQ(PixelAt(image, px, 600), (Rgba{255, 255, 255, 255})) << "column " << px;
}

TEST_F(SdlRendererTest, ReuploadsChangedTexturesAndDropsUnusedOnes) {
    auto renderer = Offscreen(108, 192);
    auto texture = Texture::FromPixels(1, 1, {255, 0, 0, 255});
    DrawList list;
    Quad(list, {0, 0, 1080, 1920}, {1, 1, 1, 1}, texture.get());
    renderer->Draw(list);
    EXPECT_EQ(PixelAt(Read(*renderer), 50, 50), (Rgba{255, 0, 0, 255}));
    const std::uint8_t green[4] = {0, 255, 0, 255};
    // Changes the texels of the same Texture object. The same list is drawn again, so the renderer
    // has to notice the change by itself.
    texture->WriteBlock(0, 0, 1, 1, green, 4);
    renderer->Draw(list);
    EXPECT_EQ(PixelAt(Read(*renderer), 50, 50), (Rgba{0, 255, 0, 255}));
    // The new upload takes the place of the old one; a second entry for one texture would make
    // this 2.
    EXPECT_EQ(renderer->CachedTextureCount(), 1);

    // The <= gives kEvictFrames + 1 frames in which the texture is not used, enough to pass the
    // limit.
    for (int i = 0; i <= SdlRenderer::kEvictFrames; ++i) renderer->Draw(DrawList{});
    EXPECT_EQ(renderer->CachedTextureCount(), 0);
    renderer->Draw(list);
    EXPECT_EQ(PixelAt(Read(*renderer), 50, 50), (Rgba{0, 255, 0, 255})) << "uploaded again when it comes back";
}

TEST_F(SdlRendererTest, ClipRectanglesCutBatches) {
    auto renderer = Offscreen(108, 192);
    DrawList list;
    // The clip spans 100 to 300 on both canvas axes, which is columns 10 to 29 and rows 162 to 181
    // at scale 0.1. Of the pixels below, (15, 175) is inside, columns 5 and 35 are to its left and
    // right, and row 150 is above it.
    Quad(list, {0, 0, 1080, 1920}, {1, 1, 1, 1}, nullptr, Rect{100, 100, 200, 200});
    renderer->Draw(list);
    const RgbaImage image = Read(*renderer);
    EXPECT_EQ(PixelAt(image, 15, 175), (Rgba{255, 255, 255, 255}));
    EXPECT_NE(PixelAt(image, 5, 175), (Rgba{255, 255, 255, 255}));
    EXPECT_NE(PixelAt(image, 35, 175), (Rgba{255, 255, 255, 255}));
    EXPECT_NE(PixelAt(image, 15, 150), (Rgba{255, 255, 255, 255}));
}

TEST_F(SdlRendererTest, PngFilesRoundTrip) {
    RgbaImage image(3, 2, 0x11223380);
    // The last pixel differs from the rest and the sides are unequal, so flipped rows or swapped
    // axes would not pass the comparison.
    image.MutableAt(2, 1)[0] = 250;
    const TempDirectory scratch("png-roundtrip");
    const std::filesystem::path file = scratch.Path() / "roundtrip.png";
    std::string error;
    ASSERT_TRUE(PngFile::Save(file, image, error)) << error;
    RgbaImage loaded;
    ASSERT_TRUE(PngFile::Load(file, loaded, error)) << error;
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.pixels, image.pixels);

    EXPECT_FALSE(PngFile::Load(file.parent_path() / "missing.png", loaded, error));
    // The message has to name the file, because callers pass it on as their only explanation.
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    // A picture without pixels is refused, even though the path itself was writable a moment ago.
    EXPECT_FALSE(PngFile::Save(file, RgbaImage{}, error));
}

class SyntheticScreenTest : public SdlRendererTest {
protected:
    // Builds the runtime, scene and renderer afresh on each call, so two calls share no objects
    // created here. The raster scale is static state and is therefore set again each time.
    RgbaImage RenderSyntheticScreen() {
        FontLibrary::SetRasterScale(1);
        Runtime runtime;
        testing::BuildSyntheticScene();
        auto renderer = Offscreen(1080, 1920);
        runtime.StepHeadless(2);
        // Attached after two steps, so the scene has already been stepped when the last step
        // produces the picture that is read. It is declared after the runtime and the renderer it
        // works on, so it is destroyed before them.
        RenderSystem render(runtime, *renderer);
        runtime.StepHeadless();
        return Read(*renderer);
    }
};

TEST_F(SyntheticScreenTest, RendersTheSamePictureEveryTimeAndMatchesTheReference) {
    const RgbaImage first = RenderSyntheticScreen();
    const RgbaImage second = RenderSyntheticScreen();
    ASSERT_EQ(first.width, 1080);
    ASSERT_EQ(first.height, 1920);
    // Compares the pixels without a tolerance. Once both pictures are equal, checking the first
    // against the reference covers the second too.
    EXPECT_TRUE(first.pixels == second.pixels) << "rendering is deterministic";
    EXPECT_TRUE(referenceimage::MatchesReference(first, "tests/engine/backend/reference", "synthetic", "software"));
}

}  // namespace
}  // namespace engine
