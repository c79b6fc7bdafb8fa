/*
 * Paints white shapes onto empty canvases and reads back the alpha, which then equals the coverage
 * of a pixel. Summed over a canvas it gives the painted area, which is compared with the exact
 * formula; single pixels show where edges, strokes and shadows begin and end.
 */
#include "tools/assetgen/ShapePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// Adds up in double, as thousands of small float additions would lose precision.
float TotalAlpha(const Image& image) {
    double sum = 0.0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) sum += image.At(x, y).a;
    }
    return static_cast<float>(sum);
}

ShapeLayer White(Geometry geometry) {
    ShapeLayer layer;
    layer.geometry = std::move(geometry);
    layer.paint = Paint::Solid(Color::Straight(1, 1, 1));
    return layer;
}

TEST(ShapePainter, AntialiasedAreasMatchTheGeometry) {
    // Off-grid centres, so edges cut through pixels everywhere.
    struct Case {
        Geometry geometry;
        double area;
    };
    const double r = 23.3;
    // Rounding four corners of radius 12 removes (4 - pi) * 12 * 12, hence the 144. The triangle
    // has base 70.6 - 10.3 = 60.3 and height 70.1 - 12.7 = 57.4.
    const Case cases[] = {
        {Geometry::Circle(40.37, 41.81, static_cast<float>(r)), std::numbers::pi * r * r},
        {Geometry::RoundRect(7.25, 9.5, 61.5, 40.75, 0.0f), 61.5 * 40.75},
        {Geometry::RoundRect(7.25, 9.5, 61.5, 40.75, 12.0f), 61.5 * 40.75 - (4.0 - std::numbers::pi) * 144.0},
        {Geometry::Polygon({{10.3, 70.1}, {70.6, 70.1}, {40.2, 12.7}}, 0.0f), 0.5 * 60.3 * 57.4},
    };
    for (const Case& c : cases) {
        Image canvas(80, 80);
        ShapePainter::Paint(canvas, White(c.geometry), 1.0f, BlendMode::Over);
        EXPECT_NEAR(TotalAlpha(canvas), c.area, c.area * 0.004);
    }
}

TEST(ShapePainter, EdgesAreSoftOnlyWhereTheyCrossPixels) {
    // The shape starts at -4 and is 24.5 wide, so it ends at 20.5 and covers half of column 20.
    Image canvas(32, 8);
    // The right edge falls in the middle of column 20.
    ShapePainter::Paint(canvas, White(Geometry::RoundRect(-4, -4, 24.5f, 16, 0)), 1.0f, BlendMode::Over);
    EXPECT_FLOAT_EQ(canvas.At(19, 4).a, 1.0f);
    EXPECT_NEAR(canvas.At(20, 4).a, 0.5f, 0.07f);
    EXPECT_FLOAT_EQ(canvas.At(21, 4).a, 0.0f);
}

TEST(ShapePainter, StrokeLeavesTheMiddleEmptyAndShadowFadesOut) {
    Image ring(64, 64);
    ShapeLayer stroke = White(Geometry::Circle(32, 32, 24));
    stroke.mode = ShapeLayer::Mode::Stroke;
    stroke.width = 4;
    ShapePainter::Paint(ring, stroke, 1.0f, BlendMode::Over);
    EXPECT_FLOAT_EQ(ring.At(32, 32).a, 0.0f);
    // The band lies inside the outline, between radius 20 and 24. Row 10 has its centre at 10.5, a
    // distance of 21.5.
    EXPECT_FLOAT_EQ(ring.At(32, 32 - 22).a, 1.0f);  // inside the band
    EXPECT_FLOAT_EQ(ring.At(32, 32 - 27).a, 0.0f);  // outside the circle

    Image soft(64, 64);
    ShapeLayer shadow = White(Geometry::Circle(32, 32, 16));
    shadow.mode = ShapeLayer::Mode::Shadow;
    shadow.blur = 4;
    ShapePainter::Paint(soft, shadow, 1.0f, BlendMode::Over);
    EXPECT_GT(soft.At(32, 32).a, 0.99f);
    // Half way at the edge (x = 48 lies between the centres of columns 47 and 48).
    EXPECT_NEAR(0.5f * (soft.At(47, 32).a + soft.At(48, 32).a), 0.5f, 0.01f);
    // Column 60 is 12 pixels past the radius of 16, three times the blur.
    EXPECT_LT(soft.At(32 + 28, 32).a, 0.01f);
    // Monotone fall-off along a radius.
    for (int x = 33; x < 63; ++x) EXPECT_LE(soft.At(x, 32).a, soft.At(x - 1, 32).a + 1e-6f);
}

}  // namespace
}  // namespace assetgen
