#pragma once
// RgbaImage: a picture in main memory — RGBA8, straight alpha, rows from the top, 4 bytes per
// pixel, no padding. What a renderer's read-back and the PNG codec exchange (screenshots,
// reference images, their differences).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    // A width × height image filled with one RGBA value (non-positive sizes: empty).
    RgbaImage(int w, int h, std::uint32_t rgba = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }
    std::uint8_t* MutableAt(int x, int y) { return pixels.data() + Offset(x, y); }
};

}  // namespace engine
