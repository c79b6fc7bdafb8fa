#pragma once
// Colour values of the sprite generator. Every colour inside the generator is premultiplied RGBA
// in [0, 1] (sRGB-encoded, as art tools blend); only parsing and the final PNG use straight
// alpha. Manifests write colours as "#RRGGBB" or "#RRGGBBAA".

#include <string_view>

#include "tools/assetgen/Result.h"

namespace assetgen {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // From straight (non-premultiplied) components.
    static Color Straight(float r, float g, float b, float a = 1.0f) { return {r * a, g * a, b * a, a}; }

    Color Scaled(float k) const { return {r * k, g * k, b * k, a * k}; }

    // Porter-Duff "source over destination".
    static Color Over(Color src, Color dst) {
        const float k = 1.0f - src.a;
        return {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
    }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Parses "#RRGGBB" or "#RRGGBBAA".
Result<Color> ParseColor(std::string_view text);

}  // namespace assetgen
