#pragma once
// A premultiplied RGBA float picture: what sprite recipes paint into and what the emoji and
// text fonts hand back. Owned by whoever made it; plain value type. Pixels outside the picture
// read as transparent.

#include <cstdint>
#include <vector>

#include "tools/assetgen/Color.h"

namespace assetgen {

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }

    Color At(int x, int y) const;
    Color& Mutable(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    void Set(int x, int y, Color c) { Mutable(x, y) = c; }

    // Composites `src` over this picture with its top-left corner at (x, y); `opacity` scales it.
    void DrawOver(const Image& src, int x, int y, float opacity = 1.0f);
    // Adds `src` to this picture (light-like layers), clamped to 1.
    void DrawAdd(const Image& src, int x, int y, float opacity = 1.0f);

    // The smallest rectangle holding every pixel whose alpha exceeds `threshold`.
    struct Bounds {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Bounds AlphaBounds(float threshold = 0.0f) const;
    Image Crop(int x, int y, int w, int h) const;
    Image FlippedHorizontally() const;

    // Straight-alpha RGBA8 bytes, row by row; fully transparent pixels get colour 0.
    std::vector<uint8_t> ToStraightRgba8() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color> _pixels;
};

}  // namespace assetgen
