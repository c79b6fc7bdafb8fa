// Where the canvas lands on outputs of every shape: scale, bars on the right sides, exact pixel
// edges, the round trip between canvas and pixels, and clip rectangles cut to the canvas.

#include <gtest/gtest.h>

#include "engine/render/CanvasViewport.h"

namespace engine {
namespace {

struct ViewportCase {
    int width;
    int height;
    float scale;
    PixelRect area;
};

class CanvasViewportSizes : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(CanvasViewportSizes, FitsCentredWithBars) {
    const ViewportCase& c = GetParam();
    const CanvasViewport viewport = CanvasViewport::ForOutput(c.width, c.height);
    EXPECT_NEAR(viewport.Scale(), c.scale, 1e-4);
    EXPECT_EQ(viewport.CanvasArea(), c.area);
    if (c.area.Empty()) return;
    // Corners of the canvas land on the area's corners (y flips: canvas top is pixel top).
    const Vector2 topLeft = viewport.ToPixels({0, 1920});
    const Vector2 bottomRight = viewport.ToPixels({1080, 0});
    EXPECT_NEAR(topLeft.x, c.area.x, 0.5);
    EXPECT_NEAR(topLeft.y, c.area.y, 0.5);
    EXPECT_NEAR(bottomRight.x, c.area.x + c.area.width, 0.5);
    EXPECT_NEAR(bottomRight.y, c.area.y + c.area.height, 0.5);
    const Vector2 back = viewport.ToCanvas(viewport.ToPixels({123.5f, 1700}));
    EXPECT_NEAR(back.x, 123.5f, 1e-2);
    EXPECT_NEAR(back.y, 1700, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, CanvasViewportSizes,
    ::testing::Values(ViewportCase{1080, 1920, 1, {0, 0, 1080, 1920}},          // the reference itself
                      ViewportCase{540, 960, 0.5f, {0, 0, 540, 960}},            // the default window
                      ViewportCase{1000, 1000, 1000.0f / 1920, {219, 0, 562, 1000}},  // square: pillarbox
                      ViewportCase{1920, 1080, 0.5625f, {656, 0, 608, 1080}},    // landscape
                      ViewportCase{540, 1200, 0.5f, {0, 120, 540, 960}},         // tall phone: letterbox
                      ViewportCase{1081, 1921, 1921.0f / 1920, {0, 0, 1081, 1921}},  // one pixel more each way
                      ViewportCase{0, 960, 0, {0, 0, 0, 0}},                     // minimised
                      ViewportCase{-5, -5, 0, {0, 0, 0, 0}}));

TEST(CanvasViewportTest, PointsInTheBarsMapOutsideTheCanvas) {
    const CanvasViewport viewport = CanvasViewport::ForOutput(1000, 1000);
    const Vector2 leftBar = viewport.ToCanvas({100, 500});
    EXPECT_LT(leftBar.x, 0);
    const Vector2 rightBar = viewport.ToCanvas({900, 500});
    EXPECT_GT(rightBar.x, 1080);
    const Vector2 centre = viewport.ToCanvas({500, 500});
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
}

TEST(CanvasViewportTest, PixelRectsRoundTheirEdgesAndStayInsideTheCanvas) {
    const CanvasViewport viewport = CanvasViewport::ForOutput(540, 1200);  // scale 0.5, 120 px bar on top
    EXPECT_EQ(viewport.ToPixelRect({100, 200, 301, 100}), (PixelRect{50, 930, 151, 50}));
    // Sticking out of the canvas into the bars: cut at the canvas edge.
    EXPECT_EQ(viewport.ToPixelRect({-100, 1800, 300, 400}), (PixelRect{0, 120, 100, 60}));
    EXPECT_TRUE(viewport.ToPixelRect({2000, 0, 10, 10}).Empty());
    // Neighbours share their edge: no gap, no overlap.
    const PixelRect left = viewport.ToPixelRect({0, 0, 333.3f, 100});
    const PixelRect right = viewport.ToPixelRect({333.3f, 0, 300, 100});
    EXPECT_EQ(left.x + left.width, right.x);
}

}  // namespace
}  // namespace engine
