/*
 * Fills a new image by repeating the four bytes of one packed colour, red in the highest byte,
 * through the buffer.
 */
#include "engine/render/RgbaImage.h"

namespace engine {

RgbaImage::RgbaImage(int w, int h, std::uint32_t rgba) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    // 0xFF800040 becomes the bytes FF, 80, 00, 40.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                                   static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = bytes[i % 4];
}

}  // namespace engine
