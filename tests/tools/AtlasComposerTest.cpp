#include "tools/assetgen/AtlasComposer.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba PixelAt(const Rgba8Picture& page, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * page.width + x) * 4;
    return {page.bytes[i], page.bytes[i + 1], page.bytes[i + 2], page.bytes[i + 3]};
}

TEST(AtlasComposer, ExtrudesEdgesAndBleedsColourIntoTransparency) {
    // A 4 × 4 opaque red sprite whose right column is transparent.
    Image sprite(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) sprite.Set(x, y, Color::Straight(1, 0, 0));
    }
    const auto layout = AtlasPacker::Pack({{"red", 4, 4}}, 2, 2);
    ASSERT_TRUE(layout.ok());
    const Rgba8Picture page = AtlasComposer::Compose(layout.value(), {sprite}, 2);
    const auto& p = layout.value().placements[0];

    // Left and top extrusion repeat the opaque edge pixels.
    for (int d = 1; d <= 2; ++d) {
        const Rgba left = PixelAt(page, p.x - d, p.y + 1);
        EXPECT_EQ(left.a, 255);
        EXPECT_EQ(left.r, 255);
        const Rgba top = PixelAt(page, p.x + 1, p.y - d);
        EXPECT_EQ(top.a, 255);
        EXPECT_EQ(top.r, 255);
    }
    // The transparent column stays transparent but takes the red of its neighbours, and so
    // does the padding just outside the extrusion: no black to filter in.
    const Rgba inside = PixelAt(page, p.x + 3, p.y + 1);
    EXPECT_EQ(inside.a, 0);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    const Rgba pad = PixelAt(page, p.x - 3, p.y + 1);
    EXPECT_EQ(pad.a, 0);
    EXPECT_EQ(pad.r, 255);
}

}  // namespace
}  // namespace assetgen
