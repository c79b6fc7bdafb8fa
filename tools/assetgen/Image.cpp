/*
 * Stores premultiplied pixels row by row and combines, measures, copies and exports them. The
 * drawing methods change the image in place after clipping to both images, while Crop and
 * FlippedHorizontally return new ones. Colours stay premultiplied floats until ToStraightRgba8
 * converts them to bytes.
 */
#include "tools/assetgen/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Image::Image(int width, int height) : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height) {}

Color Image::At(int x, int y) const {
    // Reads outside the image are transparent, which lets Crop take a rectangle that reaches past
    // the border.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Image::DrawOver(const Image& src, int x, int y, float opacity) {
    // The overlap in destination coordinates. Drawing at x = -3 starts at px 0 and reads source
    // column 3; with no overlap the loops do not run.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + src.Width()), y1 = std::min(_height, y + src.Height());
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Color& dst = Mutable(px, py);
            dst = Color::Over(src.At(px - x, py - y).Scaled(opacity), dst);
        }
    }
}

void Image::DrawAdd(const Image& src, int x, int y, float opacity) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + src.Width()), y1 = std::min(_height, y + src.Height());
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Color& dst = Mutable(px, py);
            const Color s = src.At(px - x, py - y).Scaled(opacity);
            // Sums are capped at 1 per channel to stay in the range of a colour, and alpha adds up
            // as well.
            dst = {std::min(1.0f, dst.r + s.r), std::min(1.0f, dst.g + s.g), std::min(1.0f, dst.b + s.b),
                   std::min(1.0f, dst.a + s.a)};
        }
    }
}

Image::Bounds Image::AlphaBounds(float threshold) const {
    int minX = _width, minY = _height, maxX = -1, maxY = -1;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (At(x, y).a > threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // maxX stays -1 when no pixel is above the threshold. Otherwise both ends count, so columns 3
    // to 7 give a width of 5.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) out.Set(px, py, At(x + px, y + py));
    }
    return out;
}

Image Image::FlippedHorizontally() const {
    Image out(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) out.Set(x, y, At(_width - 1 - x, y));
    }
    return out;
}

std::vector<uint8_t> Image::ToStraightRgba8() const {
    std::vector<uint8_t> bytes(_pixels.size() * 4);
    auto quantise = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Color& c = _pixels[i];
        const uint8_t a = quantise(c.a);
        uint8_t* out = &bytes[i * 4];
        out[3] = a;
        // Tests the rounded alpha, so a faint 0.001 is cleared too, and the division below never
        // meets zero.
        if (a == 0) {
            out[0] = out[1] = out[2] = 0;
            continue;
        }
        // Undoes the premultiplication with the unrounded alpha: red 0.25 at alpha 0.5 becomes 0.5
        // and is stored as 128.
        const float inv = 1.0f / c.a;
        out[0] = quantise(c.r * inv);
        out[1] = quantise(c.g * inv);
        out[2] = quantise(c.b * inv);
    }
    return bytes;
}

}  // namespace assetgen
