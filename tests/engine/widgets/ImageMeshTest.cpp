// Image meshes: simple and preserve-aspect placement, 9-slice positions and uvs, tiling, and the
// fill methods (horizontal, vertical, radial) by quad count and cut.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/widgets/UiTestSupport.h"

namespace engine {
namespace {

class ImageMeshTest : public testing::UiTest {
protected:
    // A 100 × 50 texture with a 40 × 20 frame at (10, 5) and the given border.
    static SpritePtr FrameSprite(SpriteBorder border = {}) {
        return std::make_shared<const Sprite>("frame", Texture::Create(100, 50), Rect{10, 5, 40, 20}, border);
    }
    Image& MakeImage(Rect rect, SpritePtr sprite) {
        Image& image = Place("Image", rect).AddComponent<Image>();
        image.SetSprite(std::move(sprite));
        return image;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    }
};

TEST_F(ImageMeshTest, SimpleImageMapsTheFrameAndWithoutSpriteIsWhite) {
    Image& image = MakeImage({0, 0, 200, 100}, FrameSprite());
    const Mesh& mesh = image.GetMesh();
    ASSERT_EQ(mesh.QuadCount(), 1);
    ExpectNear(mesh.Vertex(0).uv, {0.1f, 0.1f}, "top-left uv");
    ExpectNear(mesh.Vertex(2).uv, {0.5f, 0.5f}, "bottom-right uv");
    EXPECT_EQ(image.MainTexture(), image.GetSprite()->GetTexture());

    image.SetPreserveAspect(true);
    image.GetNode().Rect().SetSizeDelta({200, 200});
    const Mesh& fitted = image.GetMesh();
    // 2:1 frame in a square: full width, half height, centred.
    EXPECT_FLOAT_EQ(fitted.Vertex(1).position.x - fitted.Vertex(0).position.x, 200);
    EXPECT_FLOAT_EQ(fitted.Vertex(0).position.y - fitted.Vertex(3).position.y, 100);
    EXPECT_FLOAT_EQ(fitted.Vertex(3).position.y, 50);

    image.SetSprite(nullptr);
    EXPECT_EQ(image.MainTexture(), nullptr);
    EXPECT_EQ(image.GetMesh().QuadCount(), 1);
}

TEST_F(ImageMeshTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    Image& image = MakeImage({0, 0, 300, 100}, FrameSprite({4, 2, 6, 8}));
    image.SetType(Image::Type::Sliced);
    const Mesh& mesh = image.GetMesh();
    ASSERT_EQ(mesh.QuadCount(), 9);
    // Bottom-left cell: the left and bottom borders at their pixel size.
    const int bottomLeft = 0;
    ExpectNear(mesh.Vertex(4 * bottomLeft + 3).position, {0, 0}, "corner");
    ExpectNear(mesh.Vertex(4 * bottomLeft + 1).position, {4, 2}, "corner's top-right");
    // Top-right cell ends at the rectangle's corner and at the frame's top-right uv.
    const int topRight = 8;
    ExpectNear(mesh.Vertex(4 * topRight + 1).position, {300, 100}, "top-right");
    ExpectNear(mesh.Vertex(4 * topRight + 3).position, {294, 92}, "top-right cell's bottom-left");
    ExpectNear(mesh.Vertex(4 * topRight + 1).uv, {0.5f, 0.1f}, "top-right uv");
    ExpectNear(mesh.Vertex(4 * topRight + 3).uv, {(10 + 40 - 6) / 100.0f, (5 + 8) / 50.0f}, "inner corner uv");

    image.SetFillCenter(false);
    EXPECT_EQ(image.GetMesh().QuadCount(), 8);
    // A rectangle smaller than the borders shrinks them in proportion.
    image.SetFillCenter(true);
    image.GetNode().Rect().SetSizeDelta({5, 100});
    const Mesh& narrow = image.GetMesh();
    EXPECT_NEAR(narrow.Vertex(1).position.x, 2, 1e-4) << "left border 4 of 10 → 2 of 5";
}

TEST_F(ImageMeshTest, TiledRepeatsAtPixelSizeAndCutsTheLastTile) {
    Image& image = MakeImage({0, 0, 100, 30}, FrameSprite());
    image.SetType(Image::Type::Tiled);
    const Mesh& mesh = image.GetMesh();
    // 40 × 20 tiles over 100 × 30: three columns (the last 20 wide), two rows (the last 10 high).
    ASSERT_EQ(mesh.QuadCount(), 6);
    const int last = 5;
    EXPECT_FLOAT_EQ(mesh.Vertex(4 * last + 1).position.x - mesh.Vertex(4 * last).position.x, 20);
    EXPECT_FLOAT_EQ(mesh.Vertex(4 * last).position.y - mesh.Vertex(4 * last + 3).position.y, 10);
    ExpectNear(mesh.Vertex(4 * last + 1).uv, {0.3f, 0.3f}, "half a tile wide, half high: uv cut");
}

TEST_F(ImageMeshTest, FilledBarsShowTheirAmountFromTheOrigin) {
    Image& image = MakeImage({0, 0, 200, 100}, FrameSprite());
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    const Mesh& mesh = image.GetMesh();
    ASSERT_EQ(mesh.QuadCount(), 1);
    EXPECT_FLOAT_EQ(mesh.Vertex(1).position.x, 50);
    ExpectNear(mesh.Vertex(1).uv, {0.2f, 0.1f}, "uv cut at a quarter of the frame");

    image.SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
    EXPECT_FLOAT_EQ(image.GetMesh().Vertex(0).position.x, 150);

    image.SetFillMethod(Image::FillMethod::Vertical);
    image.SetFillOrigin(static_cast<int>(Image::OriginVertical::Bottom));
    image.SetFillAmount(0.5f);
    EXPECT_FLOAT_EQ(image.GetMesh().Vertex(0).position.y, 50);

    image.SetFillAmount(0);
    EXPECT_EQ(image.GetMesh().QuadCount(), 0);
}

TEST_F(ImageMeshTest, RadialFillsSweepQuarterByQuarter) {
    Image& image = MakeImage({0, 0, 100, 100}, nullptr);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    struct Case {
        float amount;
        int quads;
    };
    for (const Case& c : {Case{0.1f, 1}, Case{0.25f, 1}, Case{0.3f, 2}, Case{0.5f, 2}, Case{0.8f, 4}, Case{1.0f, 4}}) {
        image.SetFillAmount(c.amount);
        EXPECT_EQ(image.GetMesh().QuadCount(), c.quads) << c.amount;
    }
    // An eighth clockwise from the top: the triangle centre, top middle, top-right corner.
    image.SetFillAmount(0.125f);
    const Mesh& mesh = image.GetMesh();
    // (The rectangle's own space runs from its bottom-left corner at 0, 0 to 100, 100.)
    ExpectNear(mesh.Vertex(0).position, {50, 50}, "centre");
    ExpectNear(mesh.Vertex(1).position, {50, 100}, "top middle");
    ExpectNear(mesh.Vertex(2).position, {100, 100}, "top-right corner");

    image.SetFillMethod(Image::FillMethod::Radial90);
    image.SetFillOrigin(static_cast<int>(Image::Origin90::BottomLeft));
    image.SetFillAmount(0.5f);
    const Mesh& corner = image.GetMesh();
    ASSERT_EQ(corner.QuadCount(), 1);
    ExpectNear(corner.Vertex(0).position, {0, 0}, "pivot at the bottom-left corner");
    ExpectNear(corner.Vertex(2).position, {100, 100}, "half a quarter turn reaches the far corner");
}

}  // namespace
}  // namespace engine
